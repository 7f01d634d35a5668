// The about box, the read-me, help and web-site commands, with a shell that
// records what would be opened instead of starting programs.

#include "core/window_fixture.h"
#include "platform/web/shell.h"
#include "update/about_box.h"
#include "update/info_commands.h"
#include "update/modal.h"
#include "update/web_links.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>

namespace tintorello::test {
namespace {

// Stands in for the platform shell. Each open call appends its address in call order and returns
// succeeds, so a test can drive both the opened and the failed path without starting any program.
class RecordingShell final : public platform::Shell {
public:
    bool succeeds = true;
    // Holds every address passed to open, including those for which open returned false.
    std::vector<QUrl> opened;
    bool open(const QUrl &address) override
    {
        opened.push_back(address);
        return succeeds;
    }
};

class AboutTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // links() reaches the links through window, so the recorder is put in only after the base
        // SetUp has run.
        links().shell = &shell;
    }
    update::WebLinks &links() const { return window->infoCommands().links(); }
    // Returns nullptr when no about box becomes the active modal widget within the default 15
    // seconds; callers stop with ASSERT_NE.
    update::TfrmAbout *openAbout()
    {
        action("AboutTintorello1")->trigger();
        return waitForModal<update::TfrmAbout>();
    }
    // The warning on screen, closed after its text is read.
    static QString warningShown()
    {
        // When no box comes up, a marker text is returned, so the caller's comparison fails by
        // showing it rather than dereferencing nullptr.
        QMessageBox *box = waitForModal<QMessageBox>();
        if (!box)
            return QStringLiteral("(no warning)");
        // EXPECT rather than ASSERT: googletest's ASSERT macros return from the enclosing
        // function, which must return void, and this one returns the text.
        EXPECT_EQ(box->icon(), QMessageBox::Warning);
        const QString text = box->text();
        // The warning is closed before returning, so the next wait finds the about box or a new
        // box, not this one again.
        EXPECT_TRUE(closeBox(box));
        return text;
    }
    std::vector<QUrl> openedSoFar() const { return shell.opened; }

    RecordingShell shell;
};

TEST_F(AboutTest, OneBoxAtATimeEscClosesIt)
{
    update::TfrmAbout *box = openAbout();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("关于 Tintorello"));
    EXPECT_EQ(box->size(), QSize(514, 216));
    EXPECT_EQ(box->findChild<QLabel *>("lblAppName")->text(), QStringLiteral("Tintorello ") + window->versionText());
    EXPECT_EQ(box->findChild<QLabel *>("lblFreeware")->text(), QStringLiteral("免费软件"));
    EXPECT_EQ(box->findChild<QPushButton *>("btnReadme")->geometry(), QRect(234, 181, 111, 25));
    // While the box is up the menu item is disabled, so the trigger below opens nothing and
    // exactly one box stays among the window's children.
    EXPECT_FALSE(action("AboutTintorello1")->isEnabled());
    action("AboutTintorello1")->trigger();
    // Lets anything the trigger might queue run before the boxes are counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(window->findChildren<update::TfrmAbout *>().size(), 1);

    QTest::keyClick(box, Qt::Key_Escape);
    // Waits until no about box is left among the window's children, not merely until it is hidden,
    // so Esc must remove the box.
    EXPECT_TRUE(QTest::qWaitFor([this] { return window->findChildren<update::TfrmAbout *>().isEmpty(); }));
    EXPECT_TRUE(action("AboutTintorello1")->isEnabled());
    EXPECT_NE(openAbout(), nullptr) << "available again after Esc";
}

TEST_F(AboutTest, LinksOpenTheSupportAddressAndTheSite)
{
    update::TfrmAbout *box = openAbout();
    ASSERT_NE(box, nullptr);
    for (const char *name : {"JvLinkLabel2", "JvLinkLabel3"}) {
        auto *link = box->findChild<QLabel *>(name);
        // The click lands five pixels from the left edge at mid-height, on the label's text. The
        // two clicks fix the order of the recorded addresses.
        QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(5, link->height() / 2));
    }
    EXPECT_EQ(openedSoFar(), (std::vector<QUrl>{QUrl(QStringLiteral("mailto:support@dawnmoth.example")),
                                                QUrl(QStringLiteral("https://dawnmoth.example"))}));
    EXPECT_EQ(box->findChild<QLabel *>("JvLinkLabel2")->toolTip(), QStringLiteral("mailto:support@dawnmoth.example"));
    EXPECT_TRUE(closeBox(box));
}

TEST_F(AboutTest, ReadmeButtonOpensTheShippedReadmeOrWarnsWithItsPath)
{
    const QString shipped = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("readme.txt"));
    // applicationDirPath is the folder of this test binary, where the build must have copied the
    // read-me.
    ASSERT_TRUE(QFile::exists(shipped)) << "the build puts readme.txt beside the executables";
    update::TfrmAbout *box = openAbout();
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(box->findChild<QPushButton *>("btnReadme"), Qt::LeftButton);
    EXPECT_EQ(openedSoFar(), std::vector<QUrl>{QUrl::fromLocalFile(shipped)});

    // The file is there, but nothing is set to open text files.
    shell.succeeds = false;
    // With the shell failing, the same click gives a warning that names the file, unlike the
    // missing-file warning below.
    QTest::mouseClick(box->findChild<QPushButton *>("btnReadme"), Qt::LeftButton);
    EXPECT_EQ(warningShown(), QStringLiteral("没有设置打开文本文件的程序，无法打开：\n") + shipped);
    EXPECT_NE(QApplication::activeModalWidget(), nullptr) << "the about box stays open";

    const QString aside = shipped + QStringLiteral(".aside");
    ASSERT_TRUE(QFile::rename(shipped, aside));
    // The read-me is renamed aside only for this click and renamed back at once, before any check
    // can fail.
    QTest::mouseClick(box->findChild<QPushButton *>("btnReadme"), Qt::LeftButton);
    QFile::rename(aside, shipped);
    // This warning puts "\n\r" between its text and the path, so the exact characters matter.
    EXPECT_EQ(warningShown(), QStringLiteral("The following link is invalid :\n\r") + shipped);
    EXPECT_TRUE(closeBox(box));
}

TEST_F(AboutTest, WebSiteWarnsWhenItCannotBeOpenedHelpDoesNot)
{
    action("VisitDawnmothSoftwareWebsite1")->trigger();
    action("ShowHelpfile1")->trigger();
    EXPECT_EQ(openedSoFar(), (std::vector<QUrl>{QUrl(QStringLiteral("https://dawnmoth.example")),
                                                QUrl(QStringLiteral("https://dawnmoth.example/tintorello/help"))}));
    // A successful open shows no box at all.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    shell.succeeds = false;
    action("ShowHelpfile1")->trigger();
    // Checked at once with no wait: a help failure is expected to bring up nothing.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "help failures are not reported";
    action("VisitDawnmothSoftwareWebsite1")->trigger();
    // The site failure names the address after the same "\n\r" separator.
    EXPECT_EQ(warningShown(), QStringLiteral("以下链接无效：\n\rhttps://dawnmoth.example"));
}

TEST(FindReadme, BesideTheExecutableFirstThenTheInstalledDocumentation)
{
    const struct {
        const char *name;
        bool beside, installed;
        const char *found; // relative to the prefix
    } cases[] = {
        {"beside only", true, false, "bin/readme.txt"},
        {"installed only", false, true, "share/doc/tintorello/readme.txt"},
        {"both", true, true, "bin/readme.txt"},
        {"neither: the path beside, for the warning", false, false, "bin/readme.txt"},
    };
    // Each case gets a fresh prefix, removed at the end of its iteration, so files from one case
    // never reach the next.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir prefix;
        const QDir root(prefix.path());
        // Both folders always exist; only the files vary, so the result depends on which read-me
        // files are present.
        root.mkpath(QStringLiteral("bin"));
        root.mkpath(QStringLiteral("share/doc/tintorello"));
        // Creates an empty file. ASSERT_TRUE here returns only from the lambda, so a failed create
        // still lets the comparison below report the wrong result.
        const auto put = [&root](const char *path) {
            QFile file(root.filePath(QString::fromLatin1(path)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        };
        if (c.beside)
            put("bin/readme.txt");
        if (c.installed)
            put("share/doc/tintorello/readme.txt");
        // findReadme gets the bin folder. The installed copy lies under share/doc/tintorello of
        // the same prefix. With neither file present, the path beside the executable is returned
        // so the warning can name it.
        EXPECT_EQ(update::findReadme(root.filePath(QStringLiteral("bin"))),
                  root.filePath(QString::fromLatin1(c.found)));
    }
}

} // namespace
} // namespace tintorello::test
