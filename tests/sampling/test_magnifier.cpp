// The magnifier and eyedropper in the real main window, with the screen
// replaced by a fixed picture.

#include "core/code_box.h"
#include "core/window_fixture.h"
#include "fake_screen.h"
#include "sampling/magnifier.h"
#include "sampling/pick_history_menu.h"

#include <QComboBox>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

namespace tintorello::test {
namespace {

// Runs the main window with the magnifier reading a fixed picture instead of the screen. Tests set
// screen->pointer and call the timer slot themselves, so each sample happens at a known place and
// moment.
class MagnifierTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // fakeScreenAccess fills screen with the FakeScreen it hands to the magnifier. The fixture
        // keeps only that raw pointer, while the ScreenAccess moved into the magnifier holds the
        // object. The pattern desktop makes neighbouring pixels differ, so a sample one pixel off
        // shows.
        magnifier().setScreenAccess(fakeScreenAccess(patternDesktop(), screen));
    }

    TMagnifier &magnifier() const { return window->magnifier(); }
    QWidget *grabButton() const { return btnGrab(); }
    QWidget *view() const { return imgMagnifier(); }
    // devicePixelRatioF rounded to a whole number: 1 on a plain display and 2 on a doubled one.
    int ratio() const { return qRound(view()->devicePixelRatioF()); }
    // The view is drawn in device pixels.
    QSize viewPixels() const { return view()->size() * ratio(); }
    // Turns a logical point on the view into an index into enlargedView, which is stored in device
    // pixels.
    QPoint devicePixel(QPoint logical) const { return logical * ratio(); }

    // (13, 13) lies inside the dropper button; only the left button starts a grab, as a test below
    // checks.
    void pressGrab(Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(grabButton(), button, {}, QPoint(13, 13));
    }
    void releaseGrab(Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseRelease(grabButton(), button, {}, QPoint(13, 13));
    }
    void tickAt(QPoint pointer)
    {
        // The pointer must move before the tick, since the tick reads the pointer and captures
        // around it.
        screen->pointer = pointer;
        // Calling the timer slot directly gives exactly one sample per call instead of waiting on
        // the timer.
        magnifier().Timer1Timer();
    }
    // A whole grab: press, one tick at each position, release.
    void grabOver(std::initializer_list<QPoint> positions)
    {
        pressGrab();
        for (QPoint p : positions)
            tickAt(p);
        releaseGrab();
    }
    // Edits the picture the screen captures from, so the next capture sees the change.
    void paintDesktop(QPoint p, QRgb colour) { screen->desktop.setPixel(p, colour); }
    Triple desktopRgb(QPoint p) const { return rgbOfPixel(screen->desktop.pixel(p)); }
    static QString label(const QLabel *label) { return label->text(); }
    void trigger(const char *actionName) { action(actionName)->trigger(); }

    // The code box shows codes once a notation is chosen.
    void chooseNotation() { cbxDisplay()->setCurrentIndex(0); }

    // Non-owning; set in SetUp.
    FakeScreen *screen = nullptr;
};

TEST_F(MagnifierTest, EachTickMakesThePixelUnderThePointerTheCurrentColourUntilTheRelease)
{
    pressGrab();
    ASSERT_TRUE(magnifier().grabbing());
    tickAt({300, 200});
    EXPECT_EQ(rgb(), desktopRgb({300, 200}));
    EXPECT_EQ(rgbEdits(), desktopRgb({300, 200})) << "every control follows";
    tickAt({641, 433});
    EXPECT_EQ(rgb(), desktopRgb({641, 433}));
    // Labels 2 and 3 hold the pointer's x and y, here measured from the screen's corner.
    EXPECT_EQ(label(window->magnifier().coordinateLabels()[2]), "641");
    EXPECT_EQ(label(window->magnifier().coordinateLabels()[3]), "433");
    releaseGrab();
    EXPECT_FALSE(magnifier().grabbing());
    EXPECT_FALSE(magnifier().ticking());
    // The slot can still be called after the release and must then do nothing.
    tickAt({10, 10});
    EXPECT_EQ(rgb(), desktopRgb({641, 433})) << "a tick after the release samples nothing";
}

TEST_F(MagnifierTest, TheTimerTicksWhileTheButtonIsHeld)
{
    // Set before the press because the running timer, not tickAt, samples here; qWaitFor polls
    // until a tick has run.
    screen->pointer = {123, 45};
    pressGrab();
    EXPECT_TRUE(QTest::qWaitFor([&] { return rgb() == desktopRgb({123, 45}); }, 5000));
    releaseGrab();
}

TEST_F(MagnifierTest, OneUndoEntryPerGrabHoldingTheColourFromBeforeIt)
{
    const TColor before = colour();
    const int entries = undoStack().size();
    // Four samples in one grab still push only one entry, and that entry holds the colour from
    // before the press, not any intermediate sample.
    grabOver({{100, 100}, {200, 150}, {300, 250}, {400, 350}});
    EXPECT_EQ(undoStack().size(), entries + 1);
    EXPECT_EQ(undoStack().top(), before);
    // Undo returns straight to the pre-grab colour, skipping the three intermediate samples.
    click(rows().btnUndo);
    EXPECT_EQ(colour(), before);
}

TEST_F(MagnifierTest, OtherButtonsStartNoGrabButAnyButtonsReleaseEndsOne)
{
    const int entries = undoStack().size();
    for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        // Right and middle presses must start no grab, so the tick at (300, 300) between press and
        // release samples nothing.
        pressGrab(button);
        EXPECT_FALSE(magnifier().grabbing());
        tickAt({300, 300});
        releaseGrab(button);
    }
    EXPECT_EQ(undoStack().size(), entries);
    // Relies on the pattern pixel at (300, 300) differing from the window's start colour.
    EXPECT_NE(rgb(), desktopRgb({300, 300}));

    pressGrab();
    // A grab started with the left button ends at the release of any button.
    releaseGrab(Qt::RightButton);
    EXPECT_FALSE(magnifier().grabbing());
}

TEST_F(MagnifierTest, AveragingTakesTheTruncatedMeanOfTheBlockAroundThePointer)
{
    // The centre and its 5 x 5 block are painted white, then the pixel up and to the left of the
    // centre is painted black, so it falls inside both the 3 x 3 and the 5 x 5 block.
    const QPoint centre(700, 500);
    for (int y = -2; y <= 2; ++y)
        for (int x = -2; x <= 2; ++x)
            paintDesktop(centre + QPoint(x, y), qRgb(255, 255, 255));
    paintDesktop(centre - QPoint(1, 1), qRgb(0, 0, 0));
    struct Row {
        const char *item;
        int expected;
    };
    // Truncated means: one pixel gives the centre's 255; 3 x 3 gives 8 * 255 / 9 = 226.7, kept as
    // 226; 5 x 5 gives 24 * 255 / 25 = 244.8, kept as 244.
    for (const Row &row : {Row{"Off1", 255}, Row{"N3x3Average1", 226}, Row{"N5x5Average1", 244}}) {
        trigger(row.item);
        grabOver({centre});
        EXPECT_EQ(rgb(), (Triple{row.expected, row.expected, row.expected})) << row.item;
        // One tick captures once, and both the sampled colour and the enlarged view come from that
        // capture; clearing the list makes the count hold per row.
        EXPECT_EQ(screen->captures.size(), 1u) << "one capture per tick serves sample and view";
        screen->captures.clear();
    }
}

struct ZoomCase {
    int zoom;
    QRect captured; // around the pointer at (500, 400), at 1x
    // The same capture when the view is twice as many device pixels across.
    QRect capturedAt2x;
};

// Each captured screen pixel shows as about zoom x zoom device pixels, so at
// 2x the designed view (330 x 264 device pixels) takes in four times as many.
TEST_F(MagnifierTest, TheViewShowsTheCaptureAroundThePointerEnlargedWithTheCrosshairInverted)
{
    // With no crosshair, the shown view must equal the plain enlargement of the capture.
    trigger("None1");
    const QPoint pointer(500, 400);
    // The capture is the view's device size divided by the zoom, truncated, and centred on the
    // pointer. At zoom 4 and 1x, 165 / 4 = 41 and 132 / 4 = 33, so it starts at 500 - 20 = 480 and
    // 400 - 16 = 384. At 2x, 330 / 4 = 82 and 264 / 4 = 66, starting at 459 and 367.
    for (const ZoomCase &c :
         {ZoomCase{1, {418, 334, 165, 132}, {335, 268, 330, 264}}, ZoomCase{4, {480, 384, 41, 33}, {459, 367, 82, 66}},
          ZoomCase{20, {496, 397, 8, 6}, {492, 394, 16, 13}}}) {
        SCOPED_TRACE(testing::Message() << "zoom " << c.zoom);
        // Builds an action name such as Zoom4X1 from the zoom.
        trigger(QByteArray("Zoom" + QByteArray::number(c.zoom) + "X1").constData());
        grabOver({pointer});
        ASSERT_EQ(screen->captures.back(), ratio() == 1 ? c.captured : c.capturedAt2x);
        // The stored capture must be exactly the desktop's pixels in the captured rectangle.
        EXPECT_EQ(magnifier().captureBuffer(), screen->desktop.copy(screen->captures.back()));
        const QImage &shown = magnifier().enlargedView();
        ASSERT_EQ(shown.size(), viewPixels());
        EXPECT_EQ(shown, enlarge(magnifier().captureBuffer(), viewPixels()));
        const CaptureLayout layout = captureLayout(viewPixels(), c.zoom);
        // The centre of the block that stands for the pointer's screen pixel shows that pixel's
        // colour.
        EXPECT_EQ(shown.pixel(shownBlock(layout.size, layout.pointer, viewPixels()).center()),
                  screen->desktop.pixel(pointer));
    }

    trigger("Zoom4X1");
    trigger("Rectangle1");
    grabOver({pointer});
    const QImage plain = enlarge(magnifier().captureBuffer(), viewPixels());
    const CaptureLayout layout = captureLayout(viewPixels(), 4);
    const QRect block = shownBlock(layout.size, layout.pointer, viewPixels());
    const QImage &shown = magnifier().enlargedView();
    // The pixel diagonally outside the pointer's block carries the rectangle; XOR with 0x00FFFFFF
    // flips red, green and blue and keeps alpha.
    const QPoint corner = block.topLeft() - QPoint(1, 1);
    EXPECT_EQ(shown.pixel(corner), plain.pixel(corner) ^ 0x00FFFFFF) << "the rectangle's corner is inverted";
    EXPECT_EQ(shown.pixel(block.topLeft()), plain.pixel(block.topLeft())) << "inside the rectangle";
    trigger("Cross1");
    grabOver({pointer});
    // A point ten device pixels left of the block's centre lies on the cross's horizontal arm.
    const QPoint arm = QPoint(block.left() + block.width() / 2, block.top() + block.height() / 2) - QPoint(10, 0);
    EXPECT_EQ(magnifier().enlargedView().pixel(arm), plain.pixel(arm) ^ 0x00FFFFFF) << "the cross's arm";
}

// A layout that resizes the view shows the last capture again around the
// same pixel, at the same zoom, with the crosshair on it.
TEST_F(MagnifierTest, ALayoutChangeKeepsTheLastCaptureCentredOnThePointersPixel)
{
    const QPoint pointer(500, 400);
    // A distinct colour painted at the pointer, so the centre check can tell it apart from its
    // neighbours.
    paintDesktop(pointer, qRgb(1, 2, 3));
    trigger("Zoom4X1");
    trigger("Rectangle1");
    grabOver({pointer});
    for (const char *layoutItem : {"Medium1", "Small1", "Large1"}) {
        SCOPED_TRACE(layoutItem);
        // Each layout resizes the view without a new grab, so the redraw comes from the kept
        // capture.
        trigger(layoutItem);
        const QImage &shown = magnifier().enlargedView();
        ASSERT_EQ(shown.size(), viewPixels());
        const CaptureLayout layout = captureLayout(viewPixels(), 4);
        const QRect block = shownBlock(layout.size, layout.pointer, viewPixels());
        EXPECT_EQ(shown.pixel(block.center()), qRgb(1, 2, 3)) << "the pointer's pixel in the middle";
        const QPoint corner = block.topLeft() - QPoint(1, 1);
        EXPECT_EQ(shown.pixel(corner), enlarge(magnifier().captureBuffer(), viewPixels()).pixel(corner) ^ 0x00FFFFFF)
            << "the rectangle around it";
    }
}

TEST_F(MagnifierTest, ChoicesMadeWhileIdleShowAtTheNextGrab)
{
    grabOver({{500, 400}});
    const QImage before = magnifier().enlargedView();
    // Zoom, crosshair and averaging changed between grabs leave the shown view as it is until the
    // next grab redraws it.
    trigger("Zoom9X1");
    trigger("Rectangle1");
    trigger("N5x5Average1");
    EXPECT_EQ(magnifier().enlargedView(), before);
    grabOver({{500, 400}});
    EXPECT_NE(magnifier().enlargedView(), before);
}

TEST_F(MagnifierTest, CoordinatesAreShownFromTheOriginTheUserSets)
{
    screen->pointer = {500, 300};
    // The origin is the pointer's position when the item is triggered, (500, 300), so (480, 310)
    // shows as 480 - 500 = -20 and 310 - 300 = 10.
    trigger("SetCoordinates1");
    grabOver({{480, 310}});
    EXPECT_EQ(label(window->magnifier().coordinateLabels()[2]), "-20");
    EXPECT_EQ(label(window->magnifier().coordinateLabels()[3]), "10");
    trigger("ResetCoordinates2");
    EXPECT_EQ(label(window->magnifier().coordinateLabels()[2]), "-20") << "the labels change at the next tick";
    grabOver({{480, 310}});
    EXPECT_EQ(label(window->magnifier().coordinateLabels()[2]), "480");
    EXPECT_EQ(label(window->magnifier().coordinateLabels()[3]), "310");
}

TEST_F(MagnifierTest, ClearPaintsTheViewInTheWindowsBackgroundAndEmptiesTheLabels)
{
    grabOver({{500, 400}});
    const QImage captured = magnifier().captureBuffer();
    // Clearing fills the view with the window's background grey and blanks the labels, but keeps
    // the capture buffer, as the last check shows.
    trigger("ClearZoomWindow1");
    const QImage &shown = magnifier().enlargedView();
    ASSERT_EQ(shown.size(), viewPixels());
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            ASSERT_EQ(shown.pixel(x, y), qRgb(103, 103, 103)) << x << "," << y;
    EXPECT_EQ(label(window->magnifier().coordinateLabels()[2]), "");
    EXPECT_EQ(label(window->magnifier().coordinateLabels()[3]), "");
    EXPECT_EQ(magnifier().captureBuffer(), captured);
}

TEST_F(MagnifierTest, PressingAndDraggingOnTheViewPicksItsPixelsAndIgnoresPlacesWithoutOne)
{
    const TColor start = colour();
    // Before any grab there is nothing captured to pick from, so a click on the view leaves the
    // colour alone.
    QTest::mousePress(view(), Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(view(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(colour(), start) << "nothing captured yet";

    grabOver({{500, 400}});
    const QImage &shown = magnifier().enlargedView();
    QTest::mousePress(view(), Qt::LeftButton, {}, QPoint(10, 10));
    // The view's logical point is mapped to device pixels to read the shown image.
    EXPECT_EQ(rgb(), rgbOfPixel(shown.pixel(devicePixel({10, 10}))));
    QTest::mouseMove(view(), QPoint(130, 40));
    EXPECT_EQ(rgb(), rgbOfPixel(shown.pixel(devicePixel({130, 40}))));
    // (-5, 300) lies outside the view, and dragging there keeps the last picked colour.
    QTest::mouseMove(view(), QPoint(-5, 300));
    EXPECT_EQ(rgb(), rgbOfPixel(shown.pixel(devicePixel({130, 40})))) << "off the view the colour stays";
    QTest::mouseRelease(view(), Qt::LeftButton, {}, QPoint(-5, 300));
    const TColor picked = colour();
    QTest::mouseMove(view(), QPoint(20, 20));
    EXPECT_EQ(colour(), picked) << "a move without the button picks nothing";
    // Only the left button picks from the view.
    QTest::mousePress(view(), Qt::RightButton, {}, QPoint(20, 20));
    EXPECT_EQ(colour(), picked);
}

TEST_F(MagnifierTest, ZoomItemsAndShortcutsSelectTheZoom)
{
    auto *zoomList = cbxZoom();
    // Twenty zoom items, with index = zoom - 1, as Zoom17X1 selecting index 16 shows.
    ASSERT_EQ(zoomList->count(), 20);
    EXPECT_EQ(zoomList->itemText(0), "缩放 x 1");
    EXPECT_EQ(zoomList->itemText(19), "缩放 x 20");
    EXPECT_EQ(magnifier().zoom(), 4) << "as designed";
    trigger("Zoom17X1");
    EXPECT_EQ(zoomList->currentIndex(), 16);
    // Shift with F1..F10 selects zooms 1..10; items 11..20 have no key.
    QTest::keyClick(window.get(), Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(magnifier().zoom(), 3);
    QTest::keyClick(window.get(), Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_EQ(magnifier().zoom(), 10);
    for (int tag = 1; tag <= 20; ++tag) {
        QAction *item = action(QByteArray("Zoom" + QByteArray::number(tag) + "X1").constData());
        EXPECT_TRUE(item->isEnabled());
        EXPECT_EQ(item->shortcut().isEmpty(), tag > 10) << "only the first ten have keys, item " << tag;
    }
}

TEST_F(MagnifierTest, AveragingAndCrosshairItemsAreExclusiveAndTheirKeysWork)
{
    auto *button = btnGrab();
    // The icon's cache key changes when a different picture is set, so comparing keys tells
    // whether the button's picture changed.
    const qint64 onePixelPicture = button->icon().cacheKey();
    // Ctrl+Alt+5 and Ctrl+Alt+3 select 5 x 5 and 3 x 3 averaging, and checking one item unchecks
    // the others.
    QTest::keyClick(window.get(), Qt::Key_5, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_TRUE(action("N5x5Average1")->isChecked());
    EXPECT_FALSE(action("Off1")->isChecked());
    EXPECT_EQ(magnifier().settings().average, Averaging::Block5);
    EXPECT_NE(button->icon().cacheKey(), onePixelPicture) << "the button shows the mode";
    QTest::keyClick(window.get(), Qt::Key_3, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(magnifier().settings().average, Averaging::Block3);
    EXPECT_FALSE(action("N5x5Average1")->isChecked());

    EXPECT_TRUE(action("Cross1")->isChecked()) << "as designed";
    trigger("None1");
    EXPECT_FALSE(action("Cross1")->isChecked());
    EXPECT_EQ(magnifier().settings().crosshair, Crosshair::None);
}

TEST_F(MagnifierTest, SettingsComeBackAsStoredAndAZoomOutOfRangeIsKeptInIt)
{
    const MagnifierSettings stored{7, Crosshair::Rectangle, Averaging::Block3};
    // Applied settings come back unchanged and tick the matching menu items.
    magnifier().applySettings(stored);
    EXPECT_EQ(magnifier().settings(), stored);
    EXPECT_TRUE(action("Rectangle1")->isChecked());
    EXPECT_TRUE(action("N3x3Average1")->isChecked());
    // Zooms outside 1..20 are clamped to the nearer end: 40 to 20 and -3 to 1.
    magnifier().applySettings({40, Crosshair::None, Averaging::OnePixel});
    EXPECT_EQ(magnifier().zoom(), 20);
    magnifier().applySettings({-3, Crosshair::None, Averaging::OnePixel});
    EXPECT_EQ(magnifier().zoom(), 1);
}

TEST_F(MagnifierTest, ArrowKeysNudgeThePointerByOnePhysicalPixelOrTenWithShift)
{
    pressGrab();
    tickAt({400, 300});
    // Each arrow key moves the pointer one pixel and samples at once, and Shift makes it ten. From
    // (400, 300), Right gives 401, Shift+Down gives 310, Left gives 400 and Up gives 309.
    QTest::keyClick(grabButton(), Qt::Key_Right);
    EXPECT_EQ(screen->pointer, QPoint(401, 300));
    EXPECT_EQ(rgb(), desktopRgb({401, 300})) << "the new pixel is sampled at once";
    QTest::keyClick(grabButton(), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(grabButton(), Qt::Key_Left);
    QTest::keyClick(grabButton(), Qt::Key_Up);
    EXPECT_EQ(screen->pointer, QPoint(400, 309));
    EXPECT_EQ(rgb(), desktopRgb({400, 309}));
    releaseGrab();
}

TEST_F(MagnifierTest, EscEndsTheGrabWithTheColourAndHistoryFromBeforeIt)
{
    chooseNotation();
    action("AutoColorCopyafterGrab1")->setChecked(true);
    QApplication::clipboard()->setText("untouched");
    // A first, completed grab sets the clipboard and the history that Esc must restore to.
    grabOver({{10, 10}});
    const TColor before = colour();
    const ColorStack history = undoStack();
    pressGrab();
    tickAt({400, 300});
    ASSERT_NE(colour(), before);
    // Esc during a grab puts back the colour, its code, the undo stack and the clipboard as they
    // were before the press.
    QTest::keyClick(grabButton(), Qt::Key_Escape);
    EXPECT_FALSE(magnifier().grabbing());
    EXPECT_EQ(colour(), before);
    EXPECT_EQ(code(), QString::fromStdString(window->codeBox().getcolorstring(before)));
    EXPECT_EQ(undoStack().size(), history.size());
    EXPECT_EQ(undoStack().top(), history.top());
    EXPECT_EQ(QApplication::clipboard()->text(), code()) << "the copy of the first grab, none for the cancelled one";
    // The button is still held after Esc, and its release must not take a sample or push an undo
    // entry.
    releaseGrab();
    EXPECT_EQ(colour(), before) << "the release after Esc changes nothing";
}

TEST_F(MagnifierTest, AutoCopyPutsTheLastSamplesCodeOnTheClipboardWhenChecked)
{
    chooseNotation();
    QApplication::clipboard()->setText("untouched");
    // With auto-copy unchecked, a grab leaves the clipboard alone.
    grabOver({{250, 250}});
    EXPECT_EQ(QApplication::clipboard()->text(), "untouched");
    action("AutoColorCopyafterGrab1")->setChecked(true);
    // With it checked, only the code of the grab's last sample ends up copied.
    grabOver({{250, 250}, {260, 270}});
    EXPECT_EQ(QApplication::clipboard()->text(), QString::fromStdString(window->codeBox().getcolorstring(colour())));
    EXPECT_EQ(rgb(), desktopRgb({260, 270}));
}

// The history's menu as it shows when opened: one item per pick, then "清除".
QList<QAction *> openedHistory(QMenu *menu)
{
    // Emitting aboutToShow runs what fills the menu on opening without popping the menu up; the
    // actions are read afterwards.
    emit menu->aboutToShow();
    return menu->actions();
}

TEST_F(MagnifierTest, EveryGrabTakenGoesToTheTopOfThePickHistory)
{
    QMenu *menu = window->mainMenuItems().PickHistory1;
    EXPECT_EQ(menu->title(), QStringLiteral("最近取色"));
    QList<QAction *> items = openedHistory(menu);
    // An empty history gives two items, with the disabled clear item last.
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items.last()->text(), QStringLiteral("清除"));
    EXPECT_FALSE(items.last()->isEnabled()) << "nothing to clear";

    const QPoint first{250, 250}, second{260, 270};
    grabOver({first});
    grabOver({second});
    // Taking the first colour again moves it to the top instead of adding a second copy, so two
    // colours remain.
    grabOver({first});
    pressGrab();
    tickAt({300, 300});
    QTest::keyClick(grabButton(), Qt::Key_Escape); // a cancelled grab takes nothing
    releaseGrab();
    const auto code = [&](QPoint p) {
        const Triple c = desktopRgb(p);
        // Items show HTML Hex codes while the code box has no notation chosen.
        return QString::fromStdString(FormatColorCode(RGBToColor(c.a, c.b, c.c), NotationIndex::HTMLHex, 255, true));
    };
    items = openedHistory(menu);
    ASSERT_EQ(items.size(), 4) << "two colours, the separator and 清除";
    EXPECT_EQ(items[0]->text(), code(first)) << "taken again: on top, HTML Hex while no notation is chosen";
    EXPECT_EQ(items[1]->text(), code(second));
    EXPECT_FALSE(items[0]->icon().isNull());

    const int undoBefore = undoStack().size();
    // Triggering an item makes its colour current with a single undo entry.
    items[1]->trigger();
    EXPECT_EQ(rgb(), desktopRgb(second));
    EXPECT_EQ(undoStack().size(), undoBefore + 1) << "one undo entry";

    // The last item clears the whole history.
    openedHistory(menu).last()->trigger();
    EXPECT_TRUE(window->pickHistory().history().empty());
}

TEST_F(MagnifierTest, ThePickHistoryIsKeptInTheSettings)
{
    grabOver({{250, 250}});
    grabOver({{10, 20}});
    Settings stored;
    window->pickHistory().storeSettings(stored);
    ASSERT_EQ(stored.pickHistory.size(), 2u);
    // open({}) resets the window and empties the history before the stored list is read back.
    open({});
    EXPECT_TRUE(window->pickHistory().history().empty());
    window->pickHistory().restoreExtraKeys(stored);
    // The restored list must match the stored one, in the same order.
    EXPECT_EQ(window->pickHistory().history().colors(), stored.pickHistory);
}

TEST_F(MagnifierTest, NoHintsPopUpDuringAGrab)
{
    const std::vector<QWidget *> withHints{grabButton(), paletteSlot(0), paletteSlot(15)};
    // Sends a synthetic tooltip help event to the widget and reports whether a tip appeared;
    // hiding first stops a tip left by an earlier widget from counting.
    auto hintShownFor = [](QWidget *w) {
        QToolTip::hideText();
        QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), w->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(w, &help);
        return QToolTip::isVisible();
    };
    bool grabbingSeen = false;
    // grabbingSeen records that the magnifier announced the grab, so the hint checks below run
    // during a grab.
    QObject::connect(&magnifier(), &TMagnifier::grabbingChanged, [&](bool on) { grabbingSeen = grabbingSeen || on; });
    pressGrab();
    EXPECT_TRUE(grabbingSeen);
    for (QWidget *w : withHints)
        EXPECT_FALSE(hintShownFor(w)) << w->objectName().toStdString();
    releaseGrab();
    // After the release, the same widgets show their hints again.
    for (QWidget *w : withHints)
        EXPECT_TRUE(hintShownFor(w)) << w->objectName().toStdString() << " shows its hint again after the grab";
    QToolTip::hideText();
}

TEST_F(MagnifierTest, WithoutAnyScreenAccessTheColourStaysAndTheReasonIsSaidOnce)
{
    platform::ScreenAccess none;
    none.unavailableReason = "no screen here";
    // Screen access with no reader and no portal, only a reason.
    magnifier().setScreenAccess(std::move(none));
    const TColor before = colour();
    const int entries = undoStack().size();
    // Two presses: neither grabs, and the reason is shown in one message, not once per press.
    for (int i = 0; i < 2; ++i) {
        pressGrab();
        EXPECT_FALSE(magnifier().grabbing());
        releaseGrab();
    }
    EXPECT_EQ(dialogs.messages, std::vector<QString>{"no screen here"});
    EXPECT_EQ(colour(), before);
    EXPECT_EQ(undoStack().size(), entries);
    // The reason also goes into the button's tooltip.
    EXPECT_TRUE(grabButton()->toolTip().contains("no screen here"));
}

} // namespace
} // namespace tintorello::test
