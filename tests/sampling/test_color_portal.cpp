// The eyedropper through the desktop portal's colour picker, against a
// stand-in portal on a private session bus that this test starts.

#include "core/code_box.h"
#include "core/window_fixture.h"
#include "platform/color_portal.h"
#include "platform/screen.h"
#include "sampling/magnifier.h"
#include "support/private_session_bus.h"

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLabel>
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
    void startPortal(const QString &answer, int delayMs = 50)
    {
        portal = std::make_unique<Child>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DBUS_SESSION_BUS_ADDRESS", address);
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        portal->process->setProcessEnvironment(environment);
        portal->process->start(STAND_IN_PORTAL, {answer, QString::number(delayMs)}); // it ends by itself after a minute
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

// Esc in the wlroots portal's picker answers 2, "ended otherwise".
TEST_F(PortalTest, ACancelledPickChangesNothingAndSaysNothing)
{
    for (const char *answer : {"cancel", "ended"}) {
        SCOPED_TRACE(answer);
        startPortal(answer);
        QSignalSpy cancelled(usePortal(), &platform::ColorPortal::cancelled);
        const TColor before = colour();
        const int entries = undoStack().size();
        pressDropper();
        ASSERT_TRUE(cancelled.wait(10000));
        EXPECT_EQ(colour(), before);
        EXPECT_EQ(undoStack().size(), entries);
        EXPECT_TRUE(dialogs.messages.empty());
    }
}

TEST_F(PortalTest, AFailingPortalKeepsTheColourAndIsReportedOnceWithItsReasonCutAtAWord)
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
    const QString &message = dialogs.messages[0];
    EXPECT_TRUE(message.startsWith("桌面的取色服务无法使用（The screenshot backend could not start its picker: every "))
        << message.toStdString();
    EXPECT_TRUE(message.endsWith(
        " another word every output is busy with…）。颜色保持不变。\n（桌面服务 org.freedesktop.portal.Screenshot）"))
        << message.toStdString();
}

// While the desktop's picker is open, another press (a double click, as a
// quick second press comes) or a request from a later copy starts nothing:
// the pick under way answers them, and copies its code for pick mode.
TEST_F(PortalTest, OnePickAtATime)
{
    startPortal("0.2,0.4,0.6", 1000);
    cbxDisplay()->setCurrentIndex(0);
    QSignalSpy picked(usePortal(), &platform::ColorPortal::picked);
    QSignalSpy pickModeTaken(&window->magnifier(), &TMagnifier::pickModeTaken);
    QApplication::clipboard()->setText("untouched");
    pressDropper();
    QTest::mouseDClick(btnGrab(), Qt::LeftButton, {}, QPoint(13, 13));
    window->magnifier().startPickMode();
    ASSERT_TRUE(picked.wait(10000));
    EXPECT_EQ(code(), "#336699");
    EXPECT_EQ(pickModeTaken.size(), 1);
    EXPECT_EQ(QApplication::clipboard()->text(), "#336699");
    QTest::qWait(300); // the time a second call would need to reach the portal
    EXPECT_EQ(portal->process->readAllStandardOutput().count('\n'), 1) << "one call to the portal";
}

TEST_F(PortalTest, APortalThatLeavesTheBusWhileTheUserPicksEndsThePickWithAMessage)
{
    startPortal("vanish");
    QSignalSpy failed(usePortal(), &platform::ColorPortal::failed);
    const TColor before = colour();
    pressDropper();
    ASSERT_TRUE(failed.wait(10000));
    EXPECT_EQ(colour(), before);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].startsWith("桌面的取色服务在取色时退出了。")) << dialogs.messages[0].toStdString();
    EXPECT_FALSE(window->magnifier().grabbing());
}

TEST_F(PortalTest, ThePanelSaysHowTheDesktopsPickerWorks)
{
    const auto caption = [this] {
        const auto labels = window->magnifier().area()->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly);
        return labels.empty() ? QString() : labels.front()->text();
    };
    EXPECT_EQ(caption(), "按住拖动吸管图标至任意区域即可放大。");
    usePortal();
    EXPECT_EQ(caption(), "点击吸管图标，再在屏幕上点击要取的颜色。（由桌面的取色工具取色，不能放大。）");
}

TEST(PortalReason, IsCutAfterItsLastWholeWordOrBetweenCharacters)
{
    const struct {
        QString reason;
        qsizetype limit;
        QString shown;
    } cases[] = {
        {"short enough", 12, "short enough"},
        {"cut after a whole word", 14, "cut after a…"},
        {"cut after a whole word", 13, "cut after a…"},
        {"a run:withoutanybreak", 12, "a run…"},
        {"withoutanybreakatall", 7, "without…"},
        {QString::fromUtf8("桌面服务出错了"), 4, QString::fromUtf8("桌面服务…")},
        {QString::fromUtf8("ab😀cd"), 3, QString::fromUtf8("ab…")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(platform::shortReason(c.reason, c.limit), c.shown) << c.reason.toStdString() << " at " << c.limit;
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
