// The close rule with a tray (a stand-in for the desktop's notification
// area) and without one, the stay-in-tray option, Exit, starting in the
// tray, and the start-at-log-on entry behind "开机启动".

#include "app/main_menu.h"
#include "app/tray_closing.h"
#include "platform/autostart.h"
#include "platform/tray_icon.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace tintorello::test {
namespace {

// Test tray whose available() reports hostRunning; showIcon() only records that it was called, and
// leftClick keeps the callback the closing code hands to the tray factory, so a test plays a left
// click by calling it.
struct FakeTray final : platform::Tray {
    bool hostRunning = true;
    bool iconShown = false;
    std::function<void()> leftClick;
    bool available() const override { return hostRunning; }
    void showIcon() override { iconShown = true; }
};

// A window closed through the tray's close rule, as the main window is.
class ClosingWindow final : public QWidget {
public:
    // Set by start() before the window can be closed; closeEvent dereferences it without a check,
    // so no close may happen before start() has run.
    TTrayClosing *closing = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        // The close rule's answer decides accept or ignore, and QWidget::close() returns true only
        // when the event was accepted, so the tests read the rule's decision straight from
        // close()'s result.
        if (closing->FormCloseQuery())
            event->accept();
        else
            event->ignore();
    }
};

class TrayClosingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(config.isValid());
        // Each test gets its own empty temporary folder as the config home, so the autostart entry
        // lands under it (see entryPath) and a test never sees another test's entry.
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    }
    void TearDown() override { qunsetenv("XDG_CONFIG_HOME"); }

    // Builds a new window on every call and destroys the previous one, so one test can start
    // several times with different options. The tray factory runs only if the closing code asks
    // for a tray.
    void start(StartupOptions options, bool hostRunning = true)
    {
        window = std::make_unique<ClosingWindow>();
        QWidget *w = window.get();
        // Eight placeholder items fill the menu's slots; only the items the tests look up by name
        // matter here.
        const MainMenu built = buildMainMenu(w, {new QAction(w), new QMenu(w), new QAction(w), new QAction(w),
                                                 new QAction(w), new QAction(w), new QAction(w), new QAction(w)});
        menu = built.pupMain;
        // Reset before each start so that a start which never asks for a tray (as with /notray)
        // leaves tray null.
        tray = nullptr;
        window->closing =
            new TTrayClosing(w, built.tray, options, [this, hostRunning](QMenu *, std::function<void()> click) {
                auto fake = std::make_unique<FakeTray>();
                fake->hostRunning = hostRunning;
                fake->leftClick = std::move(click);
                tray = fake.get();
                return fake;
            });
        window->closing->startUp();
        // startUp may leave the window hidden, as /autostart does, so only a shown window is
        // waited on and given FormShow.
        if (window->isVisible()) {
            ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
            QTest::qWait(1); // the icon is made once the window has been drawn
            window->closing->FormShow();
        }
    }
    // Looks the item up by objectName among the popup menu's children, so a renamed action makes
    // this return null.
    QAction *item(const char *name) const { return menu->findChild<QAction *>(name); }
    QString entryPath() const { return config.path() + "/autostart/Tintorello.desktop"; }

    QTemporaryDir config;
    std::unique_ptr<ClosingWindow> window;
    QMenu *menu = nullptr;
    FakeTray *tray = nullptr;
};

// A shown window hides instead of closing, each left click toggles between shown and hidden, and
// Exit hides the window and sets allowClose.
TEST_F(TrayClosingTest, ClosingHidesToTheTrayAndALeftClickBringsItBack)
{
    start({});
    ASSERT_TRUE(tray);
    EXPECT_TRUE(tray->iconShown);
    EXPECT_FALSE(window->close());
    EXPECT_FALSE(window->isVisible());
    tray->leftClick();
    EXPECT_TRUE(window->isVisible());
    tray->leftClick();
    EXPECT_FALSE(window->isVisible()) << "a left click hides a shown program";
    // The third click shows the window again, so Exit is tested on a shown program.
    tray->leftClick();
    item("Exit1")->trigger();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(window->closing->allowClose());
}

// Each case sets the stay-in-tray item to stayInTray and checks whether close() really closes; any
// command-line switch or a missing tray host overrides the option.
TEST_F(TrayClosingTest, TheCloseRule)
{
    const struct {
        const char *what;
        StartupOptions options;
        bool stayInTray;
        bool hostRunning;
        bool closes;
    } cases[] = {
        {"stay in tray", {}, true, true, false},
        {"option off", {}, false, true, true},
        {"/allowclose", ScanArguments({"tintorello", "/allowclose"}), true, true, true},
        {"/notray", ScanArguments({"tintorello", "/notray"}), true, true, true},
        {"no tray host", {}, true, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        start(c.options, c.hostRunning);
        // trigger() flips a checkable item, so it is used only when the current state differs from
        // the wanted one.
        if (item("StayinSystemTray1")->isChecked() != c.stayInTray)
            item("StayinSystemTray1")->trigger();
        EXPECT_EQ(window->close(), c.closes);
        // Hidden either way: hidden to the tray when the close is refused, closed when it is
        // accepted.
        EXPECT_FALSE(window->isVisible());
    }
    start({});
    // Off and then on again: the option must take effect again each time it is turned back on, not
    // just once.
    item("StayinSystemTray1")->trigger();
    item("StayinSystemTray1")->trigger();
    EXPECT_FALSE(window->close()) << "turned on again, closing hides again";
}

TEST_F(TrayClosingTest, AutostartBeginsInTheTrayOnlyWhereThereIsOne)
{
    start(ScanArguments({"tintorello", "/autostart"}));
    EXPECT_FALSE(window->isVisible());
    ASSERT_TRUE(tray);
    EXPECT_TRUE(tray->iconShown);
    tray->leftClick();
    EXPECT_TRUE(window->isVisible());

    // With no tray host the /autostart switch is overruled and the window is shown.
    start(ScanArguments({"tintorello", "/autostart"}), false);
    EXPECT_TRUE(window->isVisible()) << "nothing could bring a hidden window back";
}

TEST_F(TrayClosingTest, NoTrayMakesNoIcon)
{
    start(ScanArguments({"tintorello", "/notray"}));
    EXPECT_EQ(tray, nullptr);
}

// The entry is written on checking and deleted on unchecking, and a fresh start checks the item
// only when the entry file exists.
TEST_F(TrayClosingTest, RunOnStartupWritesAndDeletesTheEntry)
{
    start({});
    EXPECT_FALSE(item("RunonStartup1")->isChecked());
    item("RunonStartup1")->trigger();
    EXPECT_TRUE(item("RunonStartup1")->isChecked());
    QFile entry(entryPath());
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly)) << "the autostart folder is created when missing";
    EXPECT_TRUE(QString::fromUtf8(entry.readAll())
                    .contains(QStringLiteral("Exec=\"") + QCoreApplication::applicationFilePath() +
                              QStringLiteral("\" /autostart\n")));
    start({});
    EXPECT_TRUE(item("RunonStartup1")->isChecked()) << "read at start";
    item("RunonStartup1")->trigger();
    EXPECT_FALSE(QFile::exists(entryPath()));
    EXPECT_FALSE(item("RunonStartup1")->isChecked());
}

TEST_F(TrayClosingTest, AnEntryDeletedElsewhereShowsUncheckedAtTheNextStart)
{
    start({});
    item("RunonStartup1")->trigger();
    ASSERT_TRUE(QFile::remove(entryPath()));
    // The start after the file is gone must read the folder again rather than keep the earlier
    // checked state.
    start({});
    EXPECT_FALSE(item("RunonStartup1")->isChecked());
}

// Each path is double-quoted. ", $ and ` are backslash-escaped and that backslash is doubled again
// by the desktop-entry string rules, so each ends up behind two backslashes and a lone backslash
// becomes four. % is doubled, and tab, CR and LF are written as \t, \r and \n.
TEST(AutostartEntry, ExecQuotesThePathByTheDesktopEntryRules)
{
    const struct {
        const char *path;
        const char *exec;
    } paths[] = {
        {"/usr/bin/tintorello", R"(Exec="/usr/bin/tintorello" /autostart)"},
        {"/opt/my apps/tintorello", R"(Exec="/opt/my apps/tintorello" /autostart)"},
        {"/a\"b/$x`y", R"(Exec="/a\\"b/\\$x\\`y" /autostart)"},
        {"/a\\b", R"(Exec="/a\\\\b" /autostart)"},
        {"/100%/t", R"(Exec="/100%%/t" /autostart)"},
        {"/a\tb\rc\nd", R"(Exec="/a\tb\rc\nd" /autostart)"},
    };
    for (const auto &p : paths) {
        SCOPED_TRACE(p.path);
        const QString text =
            platform::desktopEntryText("Tintorello", QString::fromUtf8(p.path), "/autostart").value_or(QString());
        EXPECT_TRUE(text.startsWith("[Desktop Entry]\nType=Application\nName=Tintorello\n"));
        EXPECT_TRUE(text.contains(QString::fromUtf8(p.exec) + "\n")) << text.toStdString();
    }
    // A control character such as 0x01 has no escape in an entry, so no text is returned at all.
    EXPECT_FALSE(platform::desktopEntryText("Tintorello", "/a\x01b", "/autostart")) << "no escape can hold it";
    // The bare command keeps the quotes but not the doubling that the entry file's string rules
    // add.
    EXPECT_EQ(platform::autostartCommand("/usr/bin/tintorello", "/autostart"), "\"/usr/bin/tintorello\" /autostart");
}

} // namespace
} // namespace tintorello::test
