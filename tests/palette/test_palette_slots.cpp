// The palette slots as the user meets them in the window: clicks, the
// context menu, hints, the changed marker, and palette files through the
// file dialogs (the test answers them), including saves that must fail
// without touching the old file.

#include "core/window_fixture.h"
#include "palette/palette_slots.h"
#include "palette/palette_storage.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QTemporaryDir>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tintorello::test {
namespace {

constexpr int kPlt = 0, kGpl = 1, kCss = 2; // the filters' order in the save dialog

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// File permissions bind everybody but root: as root, the test acts as the
// unprivileged user "nobody" while the guard lives.
class WithoutRootPrivileges {
public:
    WithoutRootPrivileges() : wasRoot(geteuid() == 0)
    {
        if (wasRoot) {
            EXPECT_EQ(seteuid(65534), 0);
        }
    }
    ~WithoutRootPrivileges()
    {
        if (wasRoot) {
            EXPECT_EQ(seteuid(0), 0);
        }
    }

private:
    const bool wasRoot;
};

class PaletteSlotsTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        action("HTMLHex1")->trigger();
    }

    TPalettePanel &palette() const { return window->palettePanel(); }
    QWidget *slot(int i) const { return paletteSlot(i - 1); }
    TColor slotColour(int i) const { return palette().slotColors()[static_cast<std::size_t>(i - 1)]; }
    void press(int i, Qt::MouseButton button) { QTest::mouseClick(slot(i), button, {}, QPoint(10, 10)); }
    bool markerShown() const { return !window->palettePanel().changedMark()->isHidden(); }
    QString path(const QString &name) const { return folder.filePath(name); }

    void save(const QString &name, int filter)
    {
        dialogs.fileAnswer = platform::FileChoice{path(name), filter};
        click(window->palettePanel().saveButton());
    }
    void load(const QString &name)
    {
        dialogs.fileAnswer = platform::FileChoice{path(name), 0};
        click(window->palettePanel().loadButton());
    }
    // Opens the slot's context menu as a right click does and runs one item.
    void runMenuItem(int i, const char *item)
    {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), slot(i)->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(slot(i), &event);
        QMenu *menu = palette().pupPalette();
        menu->findChild<QAction *>(QLatin1String(item))->trigger();
        menu->close();
    }

    QTemporaryDir folder;
};

TEST_F(PaletteSlotsTest, StartsWithTheDesignedColoursAndNoName)
{
    EXPECT_EQ(rgbOf(slotColour(1)), (Triple{0, 66, 66}));
    EXPECT_EQ(rgbOf(slotColour(16)), (Triple{80, 200, 120}));
    EXPECT_EQ(palette().paletteName(), QString());
    EXPECT_FALSE(markerShown());
    EXPECT_EQ(slot(1)->toolTip(), QStringLiteral("#004242\nWarm Black"));
}

TEST_F(PaletteSlotsTest, LeftClickTakesTheColourWithUndoMiddleClickStoresWithout)
{
    const TColor before = colour();
    press(9, Qt::LeftButton);
    EXPECT_EQ(rgb(), (Triple{244, 202, 22}));
    EXPECT_EQ(undoStack().top(), before);

    typeRgb({1, 2, 4});
    const int undoDepth = undoStack().size();
    press(3, Qt::MiddleButton);
    EXPECT_EQ(rgbOf(slotColour(3)), (Triple{1, 2, 4}));
    EXPECT_EQ(slot(3)->toolTip(), QStringLiteral("#010204")); // no name has this colour
    EXPECT_EQ(undoStack().size(), undoDepth);
    EXPECT_EQ(rgb(), (Triple{1, 2, 4}));
}

TEST_F(PaletteSlotsTest, DoubleClickCopiesTheSlotsCode)
{
    QApplication::clipboard()->setText(QStringLiteral("sentinel"));
    QTest::mouseDClick(slot(11), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("#EB4C42"));
}

TEST_F(PaletteSlotsTest, ContextMenuActsOnTheSlotItOpenedOn)
{
    typeRgb({10, 20, 30});
    runMenuItem(5, "SaveColorHere1");
    EXPECT_EQ(rgbOf(slotColour(5)), (Triple{10, 20, 30}));

    const int undoDepth = undoStack().size();
    runMenuItem(10, "SetasBackground1");
    EXPECT_EQ(rgb(), (Triple{240, 116, 39}));
    EXPECT_EQ(undoStack().size(), undoDepth);

    runMenuItem(2, "SetasTextColor1");
    EXPECT_EQ(window->swatchPanel().fontColor(), QColor(0, 98, 98));
    EXPECT_EQ(rgb(), (Triple{240, 116, 39}));

    QApplication::clipboard()->setText(QStringLiteral("sentinel"));
    runMenuItem(1, "Copy1");
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("#004242"));
    EXPECT_EQ(code(), QStringLiteral("#F07427"));
}

TEST_F(PaletteSlotsTest, TextColourItemOnlyWhileTheSwatchShowsText)
{
    window->swatchPanel().setUseText(false);
    QMenu *menu = palette().pupPalette();
    emit menu->aboutToShow();
    EXPECT_FALSE(menu->findChild<QAction *>("SetasTextColor1")->isEnabled());
    window->swatchPanel().setUseText(true);
    emit menu->aboutToShow();
    EXPECT_TRUE(menu->findChild<QAction *>("SetasTextColor1")->isEnabled());
}

// The marker shows only for a named palette changed since its load or save.
TEST_F(PaletteSlotsTest, ChangedMarkerRules)
{
    typeRgb({1, 2, 4});
    press(1, Qt::MiddleButton);
    EXPECT_FALSE(markerShown()) << "no palette name yet";

    save(QStringLiteral("mine.plt"), kPlt);
    EXPECT_EQ(palette().paletteName(), QStringLiteral("mine.plt"));
    press(1, Qt::MiddleButton); // the colour it already has
    EXPECT_FALSE(markerShown());
    EXPECT_FALSE(palette().paletteChanged());
    press(2, Qt::MiddleButton);
    EXPECT_TRUE(markerShown());
    EXPECT_EQ(palette().storedSettings().name, QString()) << "a changed palette comes back nameless";

    load(QStringLiteral("mine.plt"));
    EXPECT_FALSE(markerShown());
    EXPECT_EQ(rgbOf(slotColour(2)), (Triple{0, 98, 98}));
    EXPECT_EQ(palette().storedSettings().name, QStringLiteral("mine.plt"));
}

// Saved in each format and read back (the CSS form is write-only).
TEST_F(PaletteSlotsTest, RoundTripThroughFilesOfEachFormat)
{
    typeRgb({255, 128, 64});
    press(4, Qt::MiddleButton);
    const PaletteSlots saved = palette().slotColors();
    for (const auto &[name, filter] : {std::pair{"a.plt", kPlt}, std::pair{"b.gpl", kGpl}}) {
        save(QString::fromLatin1(name), filter);
        typeRgb({9, 9, 9});
        press(4, Qt::MiddleButton);
        load(QString::fromLatin1(name));
        EXPECT_EQ(palette().slotColors(), saved) << name;
        EXPECT_EQ(palette().paletteName(), QString::fromLatin1(name));
    }
    EXPECT_TRUE(fileBytes(path("a.plt")).contains("$004080FF\r\n"));
    save(QStringLiteral("c.css"), kCss);
    EXPECT_EQ(fileBytes(path("c.css")).toStdString(), WritePalette(saved, PaletteFormat::Css));
    EXPECT_EQ(palette().paletteName(), QStringLiteral("c.css"));
    EXPECT_EQ(dialogs.fileFiltersOffered.back().value(kCss), QStringLiteral("CSS (*.css)"));
    EXPECT_TRUE(dialogs.messages.empty());
}

// A typed extension of a palette format chooses that format, whatever the
// filter; otherwise the filter's extension is added, so that what is saved
// loads again as what it holds. A GIMP palette is named after its file.
TEST_F(PaletteSlotsTest, ATypedExtensionChoosesTheFormatAndTheFilterAddsOne)
{
    struct Case {
        const char *typed;
        int filter;
        const char *written;
        const char *startsWith;
    };
    for (const Case &c :
         {Case{"x.plt", kCss, "x.plt", "$00424200\r\n"}, Case{"y.PLT", kGpl, "y.PLT", "$00424200\r\n"},
          Case{"mine.gpl", kPlt, "mine.gpl", "GIMP Palette\nName: mine\n"}, Case{"w.txt", kCss, "w.txt.css", ":root {"},
          Case{"v.Css", kPlt, "v.Css", ":root {"}, Case{"颜色", kGpl, "颜色.gpl", "GIMP Palette\nName: 颜色\n"}}) {
        save(QString::fromUtf8(c.typed), c.filter);
        EXPECT_TRUE(fileBytes(path(QString::fromUtf8(c.written))).startsWith(c.startsWith)) << c.typed;
        EXPECT_EQ(palette().paletteName(), QString::fromUtf8(c.written));
    }
    EXPECT_TRUE(dialogs.messages.empty());
}

// A file that is not a palette is refused without being read whole, and a
// message quotes a bad line short, its control characters escaped.
TEST_F(PaletteSlotsTest, HugeFilesAndLongLinesGiveShortMessages)
{
    writeBytes(path("huge.plt"), QByteArray("clRed\r\n") + QByteArray(2 << 20, 'x'));
    load(QStringLiteral("huge.plt"));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages.back().endsWith(QStringLiteral("It is larger than 1 MB, which no palette file is.")))
        << dialogs.messages.back().toStdString();
    writeBytes(path("long.plt"), QByteArray("\xFF\xD8\xFF\xE0JFIF") + QByteArray(500'000, 'y'));
    load(QStringLiteral("long.plt"));
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages.back(), QStringLiteral("'\\xFF\\xD8\\xFF\\xE0JFIF") + QString(72, QLatin1Char('y')) +
                                           QStringLiteral("…' is not a valid integer value"));
}

// A FIFO (waiting for a writer, or held open by one that never writes), a
// link to a device or a folder is refused at once: the window never waits.
TEST_F(PaletteSlotsTest, WhatIsNotARegularFileIsRefusedAtOnce)
{
    ASSERT_EQ(::mkfifo(path("lonely.plt").toLocal8Bit().constData(), 0600), 0);
    ASSERT_EQ(::mkfifo(path("held.plt").toLocal8Bit().constData(), 0600), 0);
    const int writer = ::open(path("held.plt").toLocal8Bit().constData(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path("zero.plt")));
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("folder.plt")));
    const auto before = palette().slotColors();
    for (const char *name : {"lonely.plt", "held.plt", "zero.plt", "folder.plt"}) {
        dialogs.messages.clear();
        load(QString::fromLatin1(name));
        ASSERT_EQ(dialogs.messages.size(), 1u) << name;
        EXPECT_TRUE(dialogs.messages[0].startsWith(QStringLiteral("Cannot open file \"")))
            << dialogs.messages[0].toStdString();
        EXPECT_TRUE(dialogs.messages[0].endsWith(QStringLiteral("It is not a regular file.")))
            << dialogs.messages[0].toStdString();
        EXPECT_EQ(palette().slotColors(), before) << name;
    }
    ::close(writer);
}

TEST_F(PaletteSlotsTest, AFailedLoadReportsAndKeepsTheNameAndHints)
{
    save(QStringLiteral("named.plt"), kPlt);
    writeBytes(path("five.plt"), "clRed\r\nclRed\r\nclRed\r\nclRed\r\nclRed\r\n");
    const QString hint16 = slot(16)->toolTip();
    load(QStringLiteral("five.plt"));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages.back(), QStringLiteral("List index out of bounds (5)"));
    EXPECT_EQ(rgbOf(slotColour(5)), (Triple{255, 0, 0}));
    EXPECT_EQ(rgbOf(slotColour(6)), (Triple{141, 163, 153}));
    EXPECT_EQ(palette().paletteName(), QStringLiteral("named.plt"));
    EXPECT_EQ(slot(1)->toolTip(), QStringLiteral("#004242\nWarm Black")) << "hints are not refreshed";

    load(QStringLiteral("missing.plt"));
    EXPECT_TRUE(dialogs.messages.back().startsWith(QStringLiteral("Cannot open file \"")))
        << dialogs.messages.back().toStdString();
    EXPECT_EQ(slot(16)->toolTip(), hint16);
}

// A save into a folder that takes no new files fails with the message and
// leaves the old file, the name and the marker as they were.
TEST_F(PaletteSlotsTest, SaveIntoReadOnlyFolderLeavesTheOldFile)
{
    save(QStringLiteral("old.plt"), kPlt);
    typeRgb({1, 2, 4});
    press(1, Qt::MiddleButton);
    const QByteArray old = fileBytes(path("old.plt"));
    // The file itself stays writable: only a save that writes it in place could change it.
    ASSERT_TRUE(QFile::setPermissions(path("old.plt"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther |
                                                           QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup));
    ASSERT_TRUE(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther |
                                                         QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup));
    {
        WithoutRootPrivileges asUser;
        save(QStringLiteral("old.plt"), kPlt);
    }
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages.back().startsWith(QStringLiteral("Cannot create file \"") +
                                                   QDir::toNativeSeparators(path("old.plt")) + "\". "))
        << dialogs.messages.back().toStdString();
    EXPECT_EQ(fileBytes(path("old.plt")), old);
    EXPECT_EQ(palette().paletteName(), QStringLiteral("old.plt"));
    EXPECT_TRUE(markerShown());
}

// A small file system of its own, filled up; as root only, which may mount.
class FullDisk {
public:
    explicit FullDisk(const QString &at) : place(at)
    {
        QDir().mkpath(at);
        mounted = ::geteuid() == 0 &&
                  QProcess::execute(QStringLiteral("mount"), {"-t", "tmpfs", "-o", "size=64k", "tmpfs", at}) == 0;
    }
    ~FullDisk()
    {
        if (mounted)
            QProcess::execute(QStringLiteral("umount"), {place});
    }
    bool isMounted() const { return mounted; }
    // Fills every byte left, after the files the test placed.
    void fill() const
    {
        QFile filler(place + QStringLiteral("/filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'f');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }

private:
    QString place;
    bool mounted = false;
};

// Saves of each format that cannot replace the file (a full disk, a folder
// where the file was) fail with the message and leave what was there; a
// save through a symbolic link replaces the file it points to and keeps the link.
TEST_F(PaletteSlotsTest, FailedSavesOfEachFormatLeaveWhatWasThere)
{
    FullDisk disk(path(QStringLiteral("small")));
    ASSERT_TRUE(disk.isMounted()) << "the test runs as root, which may mount a small tmpfs";
    const QByteArray old("clRed\r\n");
    for (const auto &[name, filter] : {std::pair{"a.plt", kPlt}, std::pair{"b.gpl", kGpl}, std::pair{"c.css", kCss}}) {
        const QString fileName = QString::fromLatin1(name);
        writeBytes(path("small/" + fileName), old);
        QDir().mkpath(path("taken/" + fileName + "/inside"));
        QFile::link(path("small/" + fileName), path("linked-" + fileName));
    }
    disk.fill();
    for (const auto &[name, filter] : {std::pair{"a.plt", kPlt}, std::pair{"b.gpl", kGpl}, std::pair{"c.css", kCss}}) {
        const QString fileName = QString::fromLatin1(name);
        SCOPED_TRACE(name);
        const size_t before = dialogs.messages.size();
        save("small/" + fileName, filter);
        ASSERT_EQ(dialogs.messages.size(), before + 1) << "a full disk";
        EXPECT_TRUE(dialogs.messages.back().startsWith(QStringLiteral("Cannot create file \"")));
        EXPECT_EQ(fileBytes(path("small/" + fileName)), old);

        save("taken/" + fileName, filter);
        ASSERT_EQ(dialogs.messages.size(), before + 2) << "a folder in the file's place";
        EXPECT_TRUE(QFileInfo(path("taken/" + fileName + "/inside")).isDir());
    }
    EXPECT_EQ(QDir(path(QStringLiteral("small"))).entryList(QDir::Files).size(), 4) << "no temporary file is left";

    QFile::remove(path(QStringLiteral("small/filler")));
    save(QStringLiteral("linked-a.plt"), kPlt);
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("linked-a.plt"))).isSymLink());
    EXPECT_EQ(fileBytes(path(QStringLiteral("small/a.plt"))).toStdString(),
              WritePalette(palette().slotColors(), PaletteFormat::Plt));
}

// A save cut short after the temporary file is written (the program ending
// there) leaves the old file whole and no stray file behind.
TEST_F(PaletteSlotsTest, InterruptedSaveLeavesTheOldFile)
{
    const QString target = path("old.plt");
    writeBytes(target, "clRed\r\n");
    {
        FileReplacement replacement(target);
        ASSERT_TRUE(replacement.write(WritePalette(kDesignedPalette, PaletteFormat::Plt)));
        EXPECT_EQ(fileBytes(target), QByteArray("clRed\r\n"));
    }
    EXPECT_EQ(fileBytes(target), QByteArray("clRed\r\n"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("old.plt")});
}

// A slot's hint names the first row of the list with its colour, in the
// list's order, among HTML names only when the list shows only those.
TEST_F(PaletteSlotsTest, HintsFollowTheNotationAndTheListsNames)
{
    typeRgb({250, 235, 215});
    press(7, Qt::MiddleButton);
    EXPECT_EQ(slot(7)->toolTip(), QStringLiteral("#FAEBD7\nAntique white"));
    action("Showonlyhtmlcolors")->trigger();
    action("RGBValues1")->trigger(); // a notation change rebuilds every hint
    EXPECT_EQ(slot(7)->toolTip(), QStringLiteral("250,235,215\nAntiqueWhite"));
}

} // namespace
} // namespace tintorello::test
