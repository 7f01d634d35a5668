// The eyedropper through the desktop portal's colour picker, against a
// stand-in portal on a private session bus that this test starts.

#include "core/code_box.h"
#include "core/window_fixture.h"
#include "platform/color_portal.h"
#include "platform/screen.h"
#include "sampling/magnifier.h"
#include "support/private_session_bus.h"

#include <QComboBox>
#include <QDir>
#include <QProcess>
#include <QSignalSpy>

namespace tintorello::test {
namespace {

// Ends its process when it goes, so no test leaves a portal behind; the
// portal also ends by itself after a while should the test die.
struct Child {
    std::unique_ptr<QProcess> process = std::make_unique<QProcess>();
    ~Child()
    {
        process->terminate(); // timeout passes it on to the process it runs
        if (!process->waitForFinished(5000))
            process->kill();
    }
};

class PortalTest : public WindowTest {
protected:
    static void SetUpTestSuite()
    {
        bus = new PrivateSessionBus;
        ASSERT_FALSE(bus->address().isEmpty()) << "dbus-daemon did not start: " << bus->errors().toStdString();
        address = bus->address();
        // The program reaches the portal on "the session bus": this one.
        qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());
    }
    static void TearDownTestSuite()
    {
        delete bus;
        bus = nullptr;
    }

    void TearDown() override
    {
        portal.reset();
        qunsetenv("XDG_SESSION_TYPE");
        WindowTest::TearDown();
    }

    // Starts the stand-in with its answer and waits until it is on the bus.
    void startPortal(const QString &answer)
    {
        portal = std::make_unique<Child>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DBUS_SESSION_BUS_ADDRESS", address);
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        portal->process->setProcessEnvironment(environment);
        portal->process->start(STAND_IN_PORTAL, {answer}); // it ends by itself after a minute
        ASSERT_TRUE(QTest::qWaitFor([] { return platform::colorPortalAvailable(); }, 10000))
            << "the stand-in portal did not come onto the bus: "
            << portal->process->readAllStandardError().toStdString();
    }

    // The window's dropper uses the portal; the returned picker reports
    // what the portal answered.
    platform::ColorPortal *usePortal()
    {
        auto *picker = new platform::ColorPortal(window.get());
        platform::ScreenAccess access;
        access.usePortal = true;
        window->magnifier().setScreenAccess(std::move(access), picker);
        return picker;
    }
    void pressDropper()
    {
        QWidget *button = btnGrab();
        QTest::mousePress(button, Qt::LeftButton, {}, QPoint(13, 13));
        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(13, 13));
    }

    static inline PrivateSessionBus *bus = nullptr;
    static inline QString address;
    std::unique_ptr<Child> portal;
};

TEST_F(PortalTest, APickedColourBecomesCurrentWithOneUndoEntryAndIsCopied)
{
    startPortal("0.2,0.4,0.6");
    cbxDisplay()->setCurrentIndex(0);
    action("AutoColorCopyafterGrab1")->setChecked(true);
    QSignalSpy picked(usePortal(), &platform::ColorPortal::picked);
    const TColor before = colour();
    const int entries = undoStack().size();
    pressDropper();
    ASSERT_TRUE(picked.wait(10000));
    EXPECT_EQ(rgb(), (Triple{51, 102, 153}));
    EXPECT_EQ(rgbEdits(), (Triple{51, 102, 153}));
    EXPECT_EQ(undoStack().size(), entries + 1);
    EXPECT_EQ(undoStack().top(), before);
    EXPECT_EQ(QApplication::clipboard()->text(), code());
    EXPECT_EQ(code(), "#336699");
    EXPECT_TRUE(dialogs.messages.empty());
    ASSERT_TRUE(QTest::qWaitFor([this] { return portal->process->canReadLine(); }, 5000));
    EXPECT_EQ(portal->process->readLine().trimmed(), "") << "no parent window identifier off X11";
}

TEST_F(PortalTest, ACancelledPickChangesNothing)
{
    startPortal("cancel");
    QSignalSpy cancelled(usePortal(), &platform::ColorPortal::cancelled);
    const TColor before = colour();
    const int entries = undoStack().size();
    pressDropper();
    ASSERT_TRUE(cancelled.wait(10000));
    EXPECT_EQ(colour(), before);
    EXPECT_EQ(undoStack().size(), entries);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(PortalTest, AFailingPortalKeepsTheColourAndIsReportedOnce)
{
    startPortal("fail");
    QSignalSpy failed(usePortal(), &platform::ColorPortal::failed);
    const TColor before = colour();
    for (int i = 1; i <= 2; ++i) {
        pressDropper();
        ASSERT_TRUE(failed.wait(10000));
    }
    EXPECT_EQ(colour(), before);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0], QStringLiteral("桌面的取色服务出错，或取色被桌面中止了。颜色保持不变。\n"
                                                  "（桌面服务 org.freedesktop.portal.Screenshot）"));
}

TEST_F(PortalTest, NoPortalOnTheBusIsAFailureWithItsReason)
{
    QSignalSpy failed(usePortal(), &platform::ColorPortal::failed);
    pressDropper();
    ASSERT_TRUE(failed.wait(10000));
    EXPECT_EQ(dialogs.messages.size(), 1u);
}

TEST_F(PortalTest, TheSessionDecidesHowTheScreenIsReached)
{
    platform::ScreenAccess offscreen = platform::openScreenAccess();
    EXPECT_FALSE(offscreen.reader);
    EXPECT_FALSE(offscreen.usePortal) << "no portal runs yet";
    EXPECT_TRUE(offscreen.unavailableReason.contains("offscreen")) << offscreen.unavailableReason.toStdString();

    qputenv("XDG_SESSION_TYPE", "wayland");
    EXPECT_TRUE(platform::openScreenAccess().unavailableReason.contains("Wayland"));
    startPortal("cancel");
    const platform::ScreenAccess wayland = platform::openScreenAccess();
    EXPECT_TRUE(wayland.usePortal);
    EXPECT_FALSE(wayland.reader);
}

} // namespace
} // namespace tintorello::test
