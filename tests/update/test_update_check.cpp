// The update check against real HTTPS servers on 127.0.0.1 that use a test
// certificate authority trusted by this test only: the verdicts, every way
// the download can fail, the silent start-up check, one check at a time.

#include "core/window_fixture.h"
#include "platform/web/shell.h"
#include "update/info_commands.h"
#include "update/modal.h"
#include "update/update_check.h"
#include "update/update_dialog.h"
#include "update/version_file.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace tintorello::test {
namespace {

using namespace std::chrono_literals;

// The single warning text for every failure kind, with its two spaces between sentences kept
// exactly.
const QString kFailureText = QStringLiteral("Cannot connect to the internet.  Please check your connection.");
// The verdict text when no upgrade is found; the joined-check test expects it in the dialog.
const QString kLatestText = QStringLiteral("您目前使用的是最新版本。");

// The helper servers, started once for all the tests; they stop by
// themselves a minute later if this process dies first. They use the
// certificates that the test run made once, or make their own when run
// without them (the test binary run by hand).
class HelperServers {
public:
    // Members are initialized in declaration order, and folder comes first, so folder.path() is
    // already valid here. The certificates folder is the one holding ca.pem from the test run, or
    // otherwise the temporary folder, where the script makes its own.
    HelperServers()
        : certificates(QFileInfo::exists(QStringLiteral(CERTIFICATES_FOLDER "/ca.pem"))
                           ? QStringLiteral(CERTIFICATES_FOLDER)
                           : folder.path())
    {
        process.start(QStringLiteral("python3"),
                      {QStringLiteral(HTTPS_SERVER_SCRIPT), folder.path(), "90", certificates});
        // If the script prints no line within 30 seconds, this throws with whatever it wrote to
        // standard error.
        if (!process.waitForReadyRead(30'000))
            throw std::runtime_error("the helper servers did not start: " +
                                     process.readAllStandardError().toStdString());
        // The first line on standard output is a JSON object that maps server names such as good,
        // closed, silent, untrusted and wrongname to their ports.
        ports = QJsonDocument::fromJson(process.readLine()).object();
    }
    ~HelperServers()
    {
        process.kill();
        process.waitForFinished();
    }
    QString address(const char *server, const QString &path) const
    {
        // A name missing from the object gives port 0, because toInt on an undefined JSON value
        // returns its default of 0.
        return QStringLiteral("https://127.0.0.1:%1/%2").arg(ports.value(QLatin1String(server)).toInt()).arg(path);
    }
    // Puts a version file under /<path>/version/tintorello.txt.
    void publish(const QString &path, const QByteArray &content) const
    {
        // Files go under site/ in the folder handed to the script, one subfolder per case name, so
        // cases that share the servers never overwrite each other's file.
        const QString folderPath = folder.filePath(QStringLiteral("site/") + path + QStringLiteral("/version"));
        QDir().mkpath(folderPath);
        QFile file(folderPath + QStringLiteral("/tintorello.txt"));
        file.open(QIODevice::WriteOnly);
        file.write(content);
    }
    // The certificate authority given to the check's download options, so only this test's
    // authority is trusted.
    QString authority() const { return QDir(certificates).filePath(QStringLiteral("ca.pem")); }

private:
    QTemporaryDir folder;
    QString certificates;
    QProcess process;
    QJsonObject ports;
};

QByteArray versionFile(const QString &latest)
{
    // The file has CRLF lines, a whatsnew1 and a whatsnew3 but no whatsnew2, so the dialog must
    // show an empty second news item.
    return "<html><head>\r\n<meta name=\"Version\" content=\"" + latest.toUtf8() +
           "\">\r\n<meta name=\"whatsnew1\" content=\"Faster start\">\r\n"
           "<meta name=\"whatsnew3\" content=\"新功能三\">\r\n</head></html>\r\n";
}

// Unlike the about test's shell, this one records addresses as strings and always succeeds.
class RecordingShell final : public platform::Shell {
public:
    bool open(const QUrl &address) override
    {
        opened.push_back(address.toString());
        return true;
    }
    std::vector<QString> opened;
};

class UpdateCheckTest : public WindowTest {
protected:
    static void SetUpTestSuite()
    {
        // The servers are reached directly, whatever proxy the machine has.
        for (const char *variable :
             {"https_proxy", "HTTPS_PROXY", "http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"})
            qunsetenv(variable);
        // Created once for the whole suite and shared by every test; deleting it in
        // TearDownTestSuite kills the script.
        servers = new HelperServers;
    }
    static void TearDownTestSuite() { delete servers; }

    void SetUp() override
    {
        WindowTest::SetUp();
        check().setCheckAtStartup(false); // the window's own start-up check stays out of the way
        // The 1.5-second timeout bounds the cases where the silent server never answers.
        check().setDownloadOptions({kTimeout, servers->authority()});
        links().shell = &shell;
    }

    update::TUpdateCheck &check() const { return window->updateCheck(); }
    update::WebLinks &links() const { return window->infoCommands().links(); }
    QAction *menuItem() const { return action("mnuCheckUpdate"); }
    // Sets the site address, which the update check reads from and the download link opens.
    void pointAt(const char *server, const QString &path) { links().site = servers->address(server, path); }

    // The program's own version with its major or minor part moved.
    QString versionPlus(int majorStep, int minorStep) const
    {
        const std::string running = window->versionText().toStdString();
        // For a running version of 15.2, versionPlus(1, 0) gives "16.2", and versionPlus(-1, 99)
        // gives "14.101".
        return QStringLiteral("%1.%2")
            .arg(update::VersionMajor(running) + majorStep)
            .arg(update::VersionMinor(running) + minorStep);
    }

    // Starts a check from the menu; the window keeps working while it runs.
    void checkFromMenu()
    {
        menuItem()->trigger();
        // A failed ASSERT in this void helper returns only from the helper; the test that called
        // it goes on.
        ASSERT_TRUE(check().checking()) << "the menu command waited for the download";
        EXPECT_FALSE(menuItem()->isEnabled());
    }

    static constexpr std::chrono::milliseconds kTimeout = 1500ms;
    static HelperServers *servers;
    RecordingShell shell;
};
HelperServers *UpdateCheckTest::servers = nullptr;

QString labelText(const QWidget *dialog, const char *name)
{
    return dialog->findChild<QLabel *>(name)->text();
}

// The result dialog as the user sees it, for each verdict.
struct VerdictCase {
    const char *name;
    int majorStep, minorStep;
    const char *verdict;
    bool shortened;
};

TEST_F(UpdateCheckTest, EachVerdictIsShownInTheResultDialog)
{
    // In the "older" case the major part is lower by one while the minor part is higher by 99, so
    // a lower major is never an upgrade, whatever the minor part.
    const VerdictCase cases[] = {
        {"newer-major", 1, 0, "Major upgrade found", false},
        {"newer-minor", 0, 1, "Minor upgrade found", false},
        {"same", 0, 0, "您目前使用的是最新版本。", true},
        {"older", -1, 99, "您目前使用的是最新版本。", true},
    };
    for (const VerdictCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QString latest = versionPlus(c.majorStep, c.minorStep);
        // Each case publishes under its own name, so no case reads another's file.
        servers->publish(c.name, versionFile(latest));
        pointAt("good", c.name);
        checkFromMenu();

        auto *dialog = waitForModal<update::TfrmCheckUpdate>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("检查 Tintorello 更新"));
        EXPECT_EQ(labelText(dialog, "lblCurrent"), QStringLiteral("您当前正在使用版本 ") + window->versionText());
        EXPECT_EQ(labelText(dialog, "lblVersion"), latest);
        EXPECT_EQ(labelText(dialog, "lblText"), QString::fromUtf8(c.verdict));
        // The four news slots are each followed by a newline, and the empty ones add a bare
        // newline: "Faster start\n", then "\n", then the third item with "\n", then "\n".
        EXPECT_EQ(labelText(dialog, "lblFeatures"), QStringLiteral("Faster start\n\n新功能三\n\n"));
        EXPECT_EQ(dialog->findChild<QLabel *>("lnkDownload")->isVisible(), !c.shortened);
        EXPECT_EQ(dialog->findChild<QLabel *>("lblFeatures")->isVisible(), !c.shortened);
        // 202 is the full height. Shortened dialogs hide the link and the news and use
        // kShortClientHeight instead.
        const int height = c.shortened ? update::TfrmCheckUpdate::kShortClientHeight : 202;
        EXPECT_EQ(dialog->size(), QSize(415, height));
        auto *ok = dialog->findChild<QPushButton *>("btnOK");
        // The button sits 37 pixels above the bottom edge: at a height of 202 its top is at 165.
        EXPECT_EQ(ok->geometry(), QRect(330, height - 37, 75, 25)); // anchored to the bottom
        EXPECT_FALSE(menuItem()->isEnabled()) << "while the dialog is open";

        QTest::mouseClick(ok, Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }));
        // The menu item comes back only after the result dialog is closed.
        EXPECT_TRUE(menuItem()->isEnabled());
    }
}

// What the server says is shown as text: markup in it is neither drawn nor
// followed (an image tag would make the window open the file it names).
TEST_F(UpdateCheckTest, TheServersTextIsShownAsPlainText)
{
    const QString latest = versionPlus(1, 0);
    servers->publish("markup",
                     "<meta name=\"Version\" content=\"" + latest.toUtf8() +
                         "\">\r\n<meta name=\"whatsnew1\" content=\"<img src=file:///etc/passwd><b>x</b>\">\r\n");
    pointAt("good", "markup");
    checkFromMenu();
    auto *dialog = waitForModal<update::TfrmCheckUpdate>();
    ASSERT_NE(dialog, nullptr);
    for (const char *name : {"lblVersion", "lblText", "lblFeatures", "lblCurrent"})
        EXPECT_EQ(dialog->findChild<QLabel *>(name)->textFormat(), Qt::PlainText) << name;
    // The one news item, then three bare newlines for the three empty slots.
    EXPECT_EQ(labelText(dialog, "lblFeatures"), QStringLiteral("<img src=file:///etc/passwd><b>x</b>\n\n\n\n"));
    QTest::mouseClick(dialog->findChild<QPushButton *>("btnOK"), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }));
}

TEST_F(UpdateCheckTest, TheDownloadLinkOpensTheMakersSite)
{
    servers->publish("link", versionFile(versionPlus(1, 0)));
    pointAt("good", "link");
    checkFromMenu();
    auto *dialog = waitForModal<update::TfrmCheckUpdate>();
    ASSERT_NE(dialog, nullptr);
    // The link is activated with an empty text, so the dialog must open the site address itself
    // rather than anything carried by the link.
    emit dialog->findChild<QLabel *>("lnkDownload")->linkActivated(QString());
    EXPECT_EQ(shell.opened, std::vector<QString>{links().site});
    EXPECT_TRUE(closeBox(dialog));
}

// Every failure ends in the one warning, and the command is available again.
struct FailureCase {
    const char *name;
    const char *server;
    bool published; // a version file lies at the address
    // Left empty when published is false.
    QByteArray content;
};

TEST_F(UpdateCheckTest, EveryFailureShowsTheOneWarning)
{
    // untrusted and wrongname serve a valid file, so their failure comes only from the certificate
    // check. silent never answers and ends by the timeout. The last case is a valid file plus 2 <<
    // 20 = 2,097,152 newlines, refused for its size alone.
    const FailureCase cases[] = {
        {"no-version-line", "good", true, "<html><body>Under construction</body></html>"},
        {"not-found", "good", false, {}},
        {"refused", "closed", false, {}},
        {"never-answers", "silent", false, {}},
        {"untrusted-certificate", "untrusted", true, versionFile("99.0")},
        {"certificate-for-another-name", "wrongname", true, versionFile("99.0")},
        {"larger-than-any-version-file", "good", true, versionFile("99.0") + QByteArray(2 << 20, '\n')},
    };
    for (const FailureCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Unpublished cases leave nothing at the address, so the good server answers not found and
        // the other servers fail on their own.
        if (c.published)
            servers->publish(c.name, c.content);
        pointAt(c.server, c.name);
        checkFromMenu();

        auto *box = waitForModal<QMessageBox>();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), kFailureText);
        EXPECT_EQ(box->icon(), QMessageBox::Warning);
        EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
        // Unlike the result dialog, the warning leaves the menu item enabled while it is still
        // open.
        EXPECT_TRUE(menuItem()->isEnabled());
        EXPECT_FALSE(check().checking());
        EXPECT_TRUE(closeBox(box));
    }
}

TEST_F(UpdateCheckTest, WindowKeepsWorkingWhileTheServerDoesNotAnswer)
{
    pointAt("silent", "slow");
    checkFromMenu();
    // 200 ms is well inside the 1.5-second timeout, so the check must still be running.
    QTest::qWait(200);
    ASSERT_TRUE(check().checking());
    typeRgb({12, 34, 56});
    // Typing a colour and leaving the blue field must take effect while the download is pending,
    // which shows the event loop keeps running.
    leave(edtBlue());
    EXPECT_EQ(rgb(), (Triple{12, 34, 56}));
    EXPECT_TRUE(check().checking());
    // The warning arrives once the timeout has passed.
    auto *box = waitForModal<QMessageBox>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(closeBox(box));
}

TEST_F(UpdateCheckTest, SilentCheckShowsOnlyANewerVersion)
{
    const struct {
        const char *name;
        const char *server;
        QByteArray content;
        bool shown;
    } cases[] = {
        {"silent-newer", "good", versionFile(versionPlus(0, 1)), true},
        {"silent-same", "good", versionFile(versionPlus(0, 0)), false},
        {"silent-error-page", "good", "<html></html>", false},
        {"silent-refused", "closed", {}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Cases with no content publish nothing; the closed server refuses them in any case.
        if (!c.content.isEmpty())
            servers->publish(c.name, c.content);
        pointAt(c.server, c.name);
        // The spy is made before the check starts, so it cannot miss the signal.
        QSignalSpy finished(&check(), &update::TUpdateCheck::checkFinished);
        check().CheckNewVersion(true);
        // Once checkFinished has arrived, any result dialog is already the active modal widget.
        ASSERT_TRUE(finished.wait(10'000));
        auto *dialog = qobject_cast<update::TfrmCheckUpdate *>(QApplication::activeModalWidget());
        EXPECT_EQ(dialog != nullptr, c.shown);
        // A silent check that fails or finds no upgrade shows no box of any kind.
        EXPECT_EQ(QApplication::activeModalWidget() != nullptr, c.shown) << "no warning at start-up";
        if (dialog) {
            EXPECT_EQ(labelText(dialog, "lblText"), QStringLiteral("Minor upgrade found"));
            EXPECT_TRUE(closeBox(dialog));
        }
        EXPECT_TRUE(menuItem()->isEnabled());
    }
}

TEST_F(UpdateCheckTest, StartupCheckRunsAfterTheWindowIsShownWhileTheCheckMarkIsOn)
{
    servers->publish("startup", versionFile(versionPlus(1, 0)));
    pointAt("good", "startup");
    check().setStartupDelay(0ms);
    QSignalSpy finished(&check(), &update::TUpdateCheck::checkFinished);

    // Ticking the item turns the start-up check on. Hiding and showing the window runs it again,
    // and checking() being false right after show means it runs later, not inside show.
    action("CheckforNewVersiononStartup1")->trigger(); // the user ticks it
    EXPECT_TRUE(check().checkAtStartup());
    window->hide();
    window->show();
    EXPECT_FALSE(check().checking()) << "the check must not hold up the window";
    auto *dialog = waitForModal<update::TfrmCheckUpdate>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(labelText(dialog, "lblText"), QStringLiteral("Major upgrade found"));
    EXPECT_TRUE(closeBox(dialog));

    action("CheckforNewVersiononStartup1")->trigger(); // and unticks it
    EXPECT_FALSE(check().checkAtStartup());
    window->hide();
    window->show();
    // With the mark off, showing the window starts nothing, so the count stays at the single check
    // from above.
    QTest::qWait(300);
    EXPECT_FALSE(check().checking());
    EXPECT_EQ(finished.count(), 1);
}

TEST_F(UpdateCheckTest, AMenuCheckDuringTheStartupCheckJoinsItAndShowsItsResult)
{
    servers->publish("joined", versionFile(versionPlus(0, 0)));
    pointAt("good", "joined");
    QSignalSpy finished(&check(), &update::TUpdateCheck::checkFinished);
    // A silent check is started, then the menu command joins it: one checkFinished in all, and a
    // dialog even for the latest-version verdict, which a silent check alone would not show.
    check().CheckNewVersion(true);
    menuItem()->trigger();
    EXPECT_FALSE(menuItem()->isEnabled());

    auto *dialog = waitForModal<update::TfrmCheckUpdate>();
    ASSERT_NE(dialog, nullptr) << "the joined check is no longer silent";
    EXPECT_EQ(labelText(dialog, "lblText"), kLatestText);
    EXPECT_TRUE(closeBox(dialog));
    EXPECT_EQ(finished.count(), 1);
    EXPECT_TRUE(menuItem()->isEnabled());
}

} // namespace
} // namespace tintorello::test
