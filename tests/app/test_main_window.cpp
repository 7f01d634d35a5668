// The main window as a whole: title, size and arrangement, its look, the
// main menu with its keys, the colour given on the command line, closing.

#include "core/window_fixture.h"
#include "version.h"

#include <QAbstractButton>
#include <QGlyphRun>
#include <QMenu>
#include <QSignalSpy>
#include <QTextLayout>
#include <QToolButton>

namespace tintorello::test {
namespace {

// Adds reopening the window with a colour given on the command line to the shared window fixture.
class MainWindowTest : public WindowTest {
protected:
    void openWithColourArgument(const char *argument)
    {
        // Clearing the messages first means each reopen counts only its own reports, even when a
        // test loops over several arguments.
        dialogs.messages.clear();
        StartupOptions options;
        options.colour = argument;
        open(options);
    }
};

// A colour argument that is applied and one that is reported at start.
struct ColourArgument {
    const char *text;
    size_t reports;
};
// "FF8000" reads as three pairs; "FF80" has only two, so it fails to read and is reported once at
// the first show.
const ColourArgument kColourArguments[] = {{"FF8000", 0}, {"FF80", 1}};

// The menu name of an item: its own, or its submenu's.
QString nameOf(const QAction *item)
{
    // Submenu entries have no object name of their own, so their submenu's name is used instead;
    // an entry with neither name yields an empty string.
    if (!item->objectName().isEmpty())
        return item->objectName();
    return item->menu() ? item->menu()->objectName() : QString();
}

// Characters the font (or its fallbacks) has no glyph for.
int missingGlyphs(const QString &text, const QFont &font)
{
    // Glyph runs exist only after a line has been laid out, so the layout is begun, given one line
    // and ended before it is read.
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    int missing = 0;
    for (const QGlyphRun &run : layout.glyphRuns())
        for (quint32 glyph : run.glyphIndexes())
            missing += glyph == 0;
    return missing;
}

TEST_F(MainWindowTest, TitleCarriesTheVersionAndTheSizeIsFixed)
{
    // The title is "Tintorello " followed by the same version string that versionText() returns.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Tintorello ") + QStringLiteral(TINTORELLO_VERSION));
    EXPECT_EQ(window->versionText(), QStringLiteral(TINTORELLO_VERSION));
    EXPECT_EQ(window->size(), QSize(486, 282));
    // Equal minimum and maximum sizes mean the user cannot resize the window.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowCloseButtonHint);
}

// Panels sit two pixels apart: for example, the swatch spans x 3 to 98 (3 + 96 = 99), the RGB rows
// begin at 101, and x 99 and 100 stay bare.
TEST_F(MainWindowTest, EveryPanelHasItsDesignedPlace)
{
    const struct {
        QWidget *panel;
        QRect geometry;
    } panels[] = {
        {window->swatchPanel().pnlColor(), {3, 3, 96, 106}},
        {rows().pnlRGB, {101, 3, 208, 106}},
        {rows().pnlButtons, {311, 3, 65, 106}},
        {window->pickerSurface().pnlCircle(), {378, 3, 105, 106}},
        {window->codeBox().panel(), {3, 111, 96, 81}},
        {rows().pnlHSV, {101, 111, 208, 81}},
        {window->magnifier().panel(), {311, 111, 172, 168}},
        {window->palettePanel().panel(), {3, 194, 306, 53}},
        {window->namedColorList().panel(), {3, 249, 252, 30}},
        {window->bottomPanel(), {257, 249, 52, 30}},
    };
    for (const auto &panel : panels) {
        // The object name in the trace tells which row of the table failed.
        SCOPED_TRACE(panel.panel->objectName().toStdString());
        QWidget *w = panel.panel;
        EXPECT_EQ(w->parentWidget(), window.get());
        EXPECT_EQ(w->geometry(), panel.geometry);
    }
    auto *options = window->optionsButton();
    auto *close = window->closeButton();
    EXPECT_EQ(options->parentWidget(), window->bottomPanel());
    EXPECT_EQ(close->parentWidget(), window->bottomPanel());
    EXPECT_EQ(options->size(), QSize(23, 23));
    EXPECT_EQ(close->size(), QSize(23, 23));
    // The options button must be left of the close button in the bottom panel.
    EXPECT_LT(options->x(), close->x());
}

// Brightness takes alpha's row at y 81 but is 133 wide, not 136; only one of the two is visible at
// a time, depending on alpha mode.
TEST_F(MainWindowTest, ChannelRowsHaveTheirDesignedPlaces)
{
    const struct {
        ChannelSlider *slider;
        QWidget *panel;
        QRect geometry;
    } sliders[] = {
        {redSlider(), rows().pnlRGB, {71, 8, 136, 21}},         {greenSlider(), rows().pnlRGB, {71, 32, 136, 21}},
        {blueSlider(), rows().pnlRGB, {71, 57, 136, 21}},       {brightnessSlider(), rows().pnlRGB, {71, 81, 133, 21}},
        {alphaSlider(), rows().pnlRGB, {71, 81, 136, 21}},      {hueSlider(), rows().pnlHSV, {71, 7, 136, 21}},
        {saturationSlider(), rows().pnlHSV, {71, 32, 136, 21}}, {valueSlider(), rows().pnlHSV, {71, 57, 136, 21}},
    };
    for (const auto &s : sliders) {
        SCOPED_TRACE(s.slider->accessibleName().toStdString());
        EXPECT_EQ(s.slider->parentWidget(), s.panel);
        EXPECT_EQ(s.slider->geometry(), s.geometry);
    }
}

TEST_F(MainWindowTest, TheCopyButtonHasTheFocusAtFirstShow)
{
    EXPECT_EQ(QApplication::focusWidget(), btnCopy());
}

// Each point falls in a two-pixel gap between panels, such as (200, 193), which lies between the
// HSV rows (111 + 81 = 192) and the palette at y 194; (1, 1) lies in the border.
TEST_F(MainWindowTest, DarkGapsSeparateThePanels)
{
    const QImage shot = window->grab().toImage();
    const QPoint gaps[] = {{100, 50}, {50, 110}, {310, 150}, {200, 193}, {256, 260}, {1, 1}};
    for (const QPoint &gap : gaps) {
        SCOPED_TRACE(testing::PrintToString(std::pair{gap.x(), gap.y()}));
        EXPECT_EQ(rgbOfPixel(shot.pixel(gap)), (Triple{103, 103, 103}));
    }
    // (400, 100) lies inside the colour-wheel panel, which spans x 378 to 482, so it has to show
    // the wheel's lighter background instead of the gap grey.
    EXPECT_EQ(rgbOfPixel(shot.pixel(400, 100)), (Triple{200, 200, 200})) << "the colour wheel's background";
    EXPECT_EQ(window->font().pixelSize(), 12);
}

TEST_F(MainWindowTest, MainMenuListsItsItemsInOrder)
{
    const struct {
        const char *name;
        // Separators have object names too, N1 to N11, so the names are checked even for rows
        // without a caption.
        const char *caption; // nullptr: a separator
    } items[] = {
        {"AlwaysonTop1", "始终置顶"},
        {"ShowHideTitlebar1", "显示/隐藏标题栏"},
        {"ChangeLayout1", "更改布局"},
        {"UseAlphaChannels1", "使用 Alpha 通道"},
        {"N4", nullptr},
        {"Zoom1", "缩放"},
        {"Colordisplay1", "颜色代码显示"},
        {"UpperCaseColorCodes1", "大写字母颜色代码"},
        {"ColorAveraging1", "颜色平均"},
        {"extDisplay1", "文本显示"},
        {"AutoColorCopyafterGrab1", "抓取后自动复制颜色"},
        {"DisplayMode1", "显示模式"},
        {"N3", nullptr},
        {"UndoColorChange1", "撤销颜色更改"},
        {"RedoColorchange1", "重做颜色更改"},
        {"N11", nullptr},
        {"ColorList1", "颜色列表"},
        {"PickColor1", "取色"},
        {"PickKey1", "全局取色快捷键：请在桌面设置中为“取色”操作设置快捷键"}, // offscreen holds no keys
        {"PickHistory1", "最近取色"},
        {"N7", nullptr},
        {"StayinSystemTray1", "保持在系统托盘中"},
        {"RunonStartup1", "开机启动"},
        {"CheckforNewVersiononStartup1", "启动检查新版本"},
        {"N1", nullptr},
        {"VisitDawnmothSoftwareWebsite1", "访问 Dawnmoth 软件网站"},
        {"mnuCheckUpdate", "检查新版本..."},
        {"N2", nullptr},
        {"ShowHelpfile1", "显示帮助"},
        {"N5", nullptr},
        {"AboutTintorello1", "关于 Tintorello..."},
        {"N6", nullptr},
        {"Exit1", "退出"},
    };
    const QList<QAction *> actual = window->mainMenu()->actions();
    // An ASSERT stops the test here, so the loop below never indexes past the end of a shorter
    // menu.
    ASSERT_EQ(actual.size(), static_cast<qsizetype>(std::size(items)));
    for (size_t i = 0; i < std::size(items); ++i) {
        SCOPED_TRACE(items[i].name);
        const QAction *item = actual[static_cast<qsizetype>(i)];
        EXPECT_EQ(nameOf(item), items[i].name);
        // A row with a null caption has to be a separator, and a row with a caption must not be
        // one.
        EXPECT_EQ(item->isSeparator(), items[i].caption == nullptr);
        if (items[i].caption) {
            EXPECT_EQ(item->text(), QString::fromUtf8(items[i].caption));
        }
    }
    // Default check states for a fresh window: upper-case codes and alpha on, automatic copy after
    // a grab off.
    EXPECT_TRUE(action("UpperCaseColorCodes1")->isChecked());
    EXPECT_FALSE(action("AutoColorCopyafterGrab1")->isChecked());
    EXPECT_TRUE(action("UseAlphaChannels1")->isChecked());
}

// Zoom11X1 and VBHex1 must have no key at all; an empty sequence also skips the check that the
// action is on the window.
TEST_F(MainWindowTest, MenuKeysWorkFromAnywhereInTheWindow)
{
    const struct {
        const char *name;
        QKeySequence key;
    } items[] = {
        {"UndoColorChange1", QKeySequence(Qt::CTRL | Qt::Key_Z)},
        {"RedoColorchange1", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Z)},
        {"HTMLHex1", QKeySequence(Qt::CTRL | Qt::Key_H)},
        {"DelphiHex1", QKeySequence(Qt::CTRL | Qt::Key_D)},
        {"RGBValues1", QKeySequence(Qt::CTRL | Qt::Key_R)},
        {"CMYKValues1", QKeySequence(Qt::CTRL | Qt::Key_K)},
        {"PhotoshopValues1", QKeySequence(Qt::CTRL | Qt::Key_P)},
        {"Small1", QKeySequence(Qt::CTRL | Qt::Key_B)},
        {"Medium1", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {"Large1", QKeySequence(Qt::CTRL | Qt::Key_M)},
        {"Off1", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_1)},
        {"N3x3Average1", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_3)},
        {"N5x5Average1", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_5)},
        {"SetCoordinates1", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C)},
        {"ResetCoordinates2", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_X)},
        {"ClearZoomWindow1", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Q)},
        {"Zoom1X1", QKeySequence(Qt::SHIFT | Qt::Key_F1)},
        {"Zoom10X1", QKeySequence(Qt::SHIFT | Qt::Key_F10)},
        {"Zoom11X1", QKeySequence()},
        {"ShowHelpfile1", QKeySequence(Qt::Key_F1)},
        {"Exit1", QKeySequence(Qt::ALT | Qt::Key_F4)},
        {"VBHex1", QKeySequence()}, // Ctrl+B belongs to Small1
    };
    for (const auto &item : items) {
        SCOPED_TRACE(item.name);
        const QAction *a = action(item.name);
        EXPECT_EQ(a->shortcut(), item.key);
        if (!item.key.isEmpty()) {
            // A shortcut fires only for actions added to a visible widget, so each keyed action
            // must also be on the window itself.
            EXPECT_TRUE(window->actions().contains(a)) << "the key must work outside the menu";
        }
    }
}

TEST_F(MainWindowTest, OptionsButtonAndRightClickOpenTheMainMenu)
{
    QMenu *menu = window->mainMenu();
    click(window->optionsButton());
    EXPECT_TRUE(menu->isVisible());
    // Hiding the menu after each check means the right click below must open it again for the next
    // check to pass.
    menu->hide();

    QWidget *panel = rows().pnlRGB;
    // The event carries both the panel-local point (5, 5) and its global position, as a real right
    // click would.
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(5, 5), panel->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(panel, &rightClick);
    EXPECT_TRUE(menu->isVisible());
    menu->hide();
}

TEST_F(MainWindowTest, ACommandLineColourIsAppliedAtShowWithoutAnUndoEntry)
{
    struct Case {
        const char *argument;
        Triple shown;
        bool reported;
    };
    // A malformed argument leaves the colour the window shows without one (65, 105, 225) and is
    // reported once; "12345" reads as 0x12, 0x34, 0x05.
    const Case cases[] = {
        {"#FF8000", {255, 128, 0}, false},
        {"12345", {0x12, 0x34, 0x05}, false},
        {"FF80", {65, 105, 225}, true},
        {"#FF800#", {65, 105, 225}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.argument);
        openWithColourArgument(c.argument);
        EXPECT_EQ(rgb(), c.shown);
        EXPECT_EQ(rgbEdits(), c.shown);
        EXPECT_EQ(rgbOfPixel(swatchPixel()), c.shown);
        // Applying the argument must not create an undo entry, so Undo stays disabled.
        EXPECT_TRUE(undoStack().empty());
        EXPECT_FALSE(rows().btnUndo->isEnabled());
        EXPECT_EQ(dialogs.messages,
                  c.reported ? std::vector<QString>{"Incorrect Color Parameter Format"} : std::vector<QString>{});
    }
}

// A window shown again (coming back from the tray) keeps the user's colour,
// and a malformed argument is not reported again.
TEST_F(MainWindowTest, TheCommandLineColourIsAppliedAtTheFirstShowOnly)
{
    for (const ColourArgument &argument : kColourArguments) {
        SCOPED_TRACE(argument.text);
        openWithColourArgument(argument.text);
        // The user's own colour, typed after start, must survive the window being hidden and shown
        // again.
        typeRgb({1, 2, 3});
        window->hide();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // A report waits for the window, so pending events run before the count is read.
        QCoreApplication::processEvents(); // a report would wait for the window
        EXPECT_EQ(rgb(), (Triple{1, 2, 3}));
        // The count stays where the first show left it: 0 for "FF8000", 1 for "FF80".
        EXPECT_EQ(dialogs.messages.size(), argument.reports);
    }
}

// Counts the window's hide and show events.
class ShowHideCounter final : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Adding the bool counts 1 for each show or hide event and 0 for anything else.
        count += event->type() == QEvent::Show || event->type() == QEvent::Hide;
        // Returning false lets every event reach the window unchanged.
        return false;
    }
};

// "始终置顶" changes the stacking only: the window is neither hidden nor
// shown again, so nothing of the show sequence runs.
TEST_F(MainWindowTest, AlwaysOnTopChangesTheStackingOnly)
{
    for (const ColourArgument &argument : kColourArguments) {
        SCOPED_TRACE(argument.text);
        openWithColourArgument(argument.text);
        // After these three steps the state is recognisable: one undo entry, a typed hue of 200,
        // and a grey whose own hue would not be 200.
        click(rows().btnInvert);   // an undo entry
        typeInto(edtHue(), "200"); // and a grey that keeps the typed hue
        typeInto(edtSaturation(), "0");
        const TColor shown = colour();
        // The same native handle after toggling proves the window was not recreated.
        const WId native = window->winId();
        QWidget *focus = QApplication::focusWidget();
        ShowHideCounter showHide;
        window->installEventFilter(&showHide);

        // Triggering the checkable action twice turns the flag on and then off again; both steps
        // must leave the window untouched.
        for (bool onTop : {true, false}) {
            SCOPED_TRACE(onTop ? "on top" : "normal");
            action("AlwaysonTop1")->trigger();
            QCoreApplication::processEvents();
            EXPECT_EQ(bool(window->windowHandle()->flags() & Qt::WindowStaysOnTopHint), onTop);
            EXPECT_EQ(bool(window->windowFlags() & Qt::WindowStaysOnTopHint), onTop);
            EXPECT_EQ(showHide.count, 0);
            EXPECT_EQ(window->winId(), native);
            EXPECT_TRUE(window->isVisible());
            EXPECT_EQ(colour(), shown);
            EXPECT_EQ(hsvSliders().a, 200);
            EXPECT_EQ(text(edtHue()), "200");
            // The single entry from the invert click is still all the stack holds.
            EXPECT_EQ(undoStack().size(), 1);
            EXPECT_EQ(QApplication::focusWidget(), focus);
            EXPECT_EQ(dialogs.messages.size(), argument.reports);
        }
        window->removeEventFilter(&showHide);
    }
}

TEST_F(MainWindowTest, EnterOnAFocusedButtonPressesItAsSpaceDoes)
{
    // The test's own application must outlive the window, which the last button closes.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    // The invert click gives Undo something to undo, so Undo is enabled and can take the key.
    click(rows().btnInvert); // something to undo
    QAbstractButton *buttons[] = {rows().btnInvert, rows().btnRandom, rows().btnDialog,        btnCopy(),
                                  btnSet(),         rows().btnUndo,   window->optionsButton(), window->closeButton()};
    const QKeyCombination enterKeys[] = {Qt::Key_Return, Qt::KeypadModifier | Qt::Key_Enter};
    for (QAbstractButton *button : buttons) {
        for (const QKeyCombination enter : enterKeys) {
            SCOPED_TRACE(button->objectName().toStdString() + " " + QKeySequence(enter).toString().toStdString());
            QSignalSpy pressed(button, &QAbstractButton::clicked);
            key(button, enter.key(), enter.keyboardModifiers());
            EXPECT_EQ(pressed.count(), 1);
            // The options button opens the main menu, so it is hidden again before the next key is
            // sent.
            window->mainMenu()->hide();
        }
    }
    EXPECT_FALSE(window->isVisible()) << "Enter on the close button";
    // Restores the application default so later tests see the setting unchanged.
    QGuiApplication::setQuitOnLastWindowClosed(true);
}

TEST_F(MainWindowTest, ChineseCaptionsHaveGlyphs)
{
    // Captions from the menu, the buttons and the display list must draw in both the window font
    // and the menu font.
    const char *captions[] = {"撤销颜色更改", "重做颜色更改", "颜色代码显示",    "反转", "随机", "复制",
                              "设置",         "RGB 百分比值", "Android 透明背景"};
    for (const char *caption : captions) {
        SCOPED_TRACE(caption);
        EXPECT_EQ(missingGlyphs(QString::fromUtf8(caption), window->font()), 0);
        EXPECT_EQ(missingGlyphs(QString::fromUtf8(caption), window->mainMenu()->font()), 0);
    }
}

TEST_F(MainWindowTest, ClosingEndsTheProgram)
{
    // The test's own application must outlive the window.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    // close() must accept; a window that refused would return false and stay visible.
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(window->isVisible());

    // A fresh window replaces the closed one for the second way of closing.
    open({});
    // Alt+F4 is Exit1's key on the window, so it works even while a red edit has the focus.
    key(edtRed(), Qt::Key_F4, Qt::AltModifier); // Exit
    EXPECT_FALSE(window->isVisible());
    QGuiApplication::setQuitOnLastWindowClosed(true);
}

} // namespace
} // namespace tintorello::test
