// The three layouts against the design's worked sizes, the title bar, and
// the window-wide mouse: wheel over controls, which presses drag the window.

#include "app/title_bar.h"
#include "app/window_layout.h"
#include "app/window_mouse.h"
#include "core/window_fixture.h"
#include "palette/named_color_list.h"
#include "render/picker_surface.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QMenu>
#include <map>

namespace tintorello::test {
namespace {

using Geometry = std::map<std::string, QRect>;

class WindowLayoutTest : public WindowTest {
protected:
    // Choosing a layout goes through its menu item, the same path as a user's choice, and not
    // through the layout object directly.
    void choose(const char *layoutItem) { action(layoutItem)->trigger(); }
    TWindowLayout &layout() const { return window->windowLayout(); }
    bool checked(const char *item) const { return action(item)->isChecked(); }
    // The order small, medium, large matches the layout indices 0, 1, 2 that layout() returns and
    // that the items carry as data.
    std::array<bool, 3> layoutChecks() const { return {checked("Small1"), checked("Medium1"), checked("Large1")}; }
    static QRect geometry(const QWidget *w) { return w->geometry(); }
    static std::string nameOf(const QWidget *w) { return w->objectName().toStdString(); }

    // Every control the layouts move, resize or hide, and the ones they never touch.
    std::vector<QWidget *> arrangedControls() const
    {
        // The tests key the results by objectName, so these controls need distinct names; two with
        // the same name would share one map entry and hide a difference.
        return {window->swatchPanel().pnlColor(),
                rows().pnlRGB,
                rows().pnlButtons,
                window->pickerSurface().pnlCircle(),
                window->codeBox().panel(),
                rows().pnlHSV,
                window->magnifier().panel(),
                window->magnifier().area(),
                window->palettePanel().panel(),
                window->namedColorList().panel(),
                window->bottomPanel(),
                imgColorWheel(),
                edtRed(),
                edtGreen(),
                edtBlue(),
                rows().lblRed,
                rows().lblGreen,
                rows().lblBlue,
                edtHue(),
                edtSaturation(),
                edtValue(),
                rows().lblHue,
                rows().lblSaturation,
                rows().lblValue,
                redSlider(),
                greenSlider(),
                blueSlider(),
                hueSlider(),
                saturationSlider(),
                valueSlider(),
                window->magnifier().coordinateLabels()[0],
                window->magnifier().coordinateLabels()[1],
                window->magnifier().coordinateLabels()[2],
                window->magnifier().coordinateLabels()[3]};
    }
    // A map from control name to geometry, plus the client size under "window". Comparing two of
    // these compares every listed control and the window size at once.
    Geometry arrangement() const
    {
        Geometry g;
        for (const QWidget *w : arrangedControls())
            g[nameOf(w)] = w->geometry();
        g["window"] = QRect(QPoint(), window->size());
        return g;
    }
    // isVisibleTo(window) reports what the layout hid, whether or not the window itself is on
    // screen.
    std::map<std::string, bool> shown() const
    {
        std::map<std::string, bool> visible;
        for (const QWidget *w : arrangedControls())
            visible[nameOf(w)] = w->isVisibleTo(window.get());
        return visible;
    }
    // The surface picture in device pixels, as drawn for the image's size.
    QSize surfacePicture() const { return window->pickerSurface().picture().size(); }
    // The surface picture is sized in device pixels, so the expected logical sizes are multiplied
    // by this ratio.
    qreal ratio() const { return window->devicePixelRatioF(); }
    // The window manager's move is left out: the tests count the requests.
    void stopMovingTheWindow() const
    {
        // Drops every receiver of moveRequested, the real window move included; the tests then
        // connect only a counter.
        QObject::disconnect(&window->windowMouse(), &TWindowMouse::moveRequested, nullptr, nullptr);
    }
};

TEST_F(WindowLayoutTest, OuterSizesMapToTheClientAreaByTheDesignFrame)
{
    // The design frame adds 6 to the width and 29 to the height: 486 x 282 becomes 492 x 311, and
    // 251 x 223 gives back 245 x 194. Both directions round-trip.
    EXPECT_EQ(outerSizeOf(QSize(486, 282)), QSize(492, 311));
    EXPECT_EQ(clientSizeFor(QSize(251, 223)), QSize(245, 194));
    EXPECT_EQ(clientSizeFor(outerSizeOf(QSize(310, 282))), QSize(310, 282));
}

TEST_F(WindowLayoutTest, SmallLayoutHasTheWorkedSizes)
{
    choose("Small1");
    // An outer 251 x 223 is a client area of 245 x 194.
    EXPECT_EQ(outerSizeOf(window->size()), QSize(251, 223));
    EXPECT_EQ(geometry(window->magnifier().panel()), QRect(101, 3, 141, 106));
    EXPECT_EQ(geometry(window->magnifier().area()), QRect(2, 33, 139, 72));
    EXPECT_EQ(geometry(rows().pnlRGB), QRect(101, 111, 70, 81));
    EXPECT_EQ(geometry(rows().pnlHSV), QRect(173, 111, 69, 81));
    EXPECT_EQ(geometry(imgColorWheel()).size(), QSize(105, 2));
    EXPECT_EQ(geometry(edtRed()).y(), 6) << "the rows move 2 pixels up";
    EXPECT_EQ(geometry(rows().lblHue).y(), 5);
    for (QWidget *hidden :
         std::initializer_list<QWidget *>{rows().pnlButtons, window->pickerSurface().pnlCircle(),
                                          window->palettePanel().panel(), window->magnifier().coordinateLabels()[0],
                                          window->magnifier().coordinateLabels()[3], redSlider(), valueSlider()})
        EXPECT_FALSE(hidden->isVisibleTo(window.get())) << nameOf(hidden);
    // Choosing the small layout also records index 0.
    EXPECT_EQ(layout().layout(), 0);
    EXPECT_EQ(layoutChecks(), (std::array{true, false, false}));
    // The panels end 2 pixels above the client area's bottom edge.
    EXPECT_EQ(window->height() - (geometry(rows().pnlRGB).bottom() + 1), 2);
}

TEST_F(WindowLayoutTest, MediumLayoutHasTheWorkedSizes)
{
    choose("Medium1");
    EXPECT_EQ(outerSizeOf(window->size()), QSize(316, 311));
    // 310 x 282 of client area plus the 6 x 29 frame is the outer 316 x 311.
    EXPECT_EQ(window->size(), QSize(310, 282));
    EXPECT_EQ(geometry(rows().pnlButtons), QRect(244, 86, 65, 106));
    EXPECT_EQ(geometry(window->pickerSurface().pnlCircle()), QRect(244, 3, 65, 80));
    EXPECT_EQ(geometry(imgColorWheel()), QRect(0, 0, 65, 65));
    // In the medium layout the surface picture is drawn at the wheel image's new 65 x 65.
    EXPECT_EQ(surfacePicture(), QSize(65, 65) * ratio());
    EXPECT_EQ(geometry(window->magnifier().panel()), QRect(101, 3, 141, 106));
    EXPECT_TRUE(window->palettePanel().panel()->isVisibleTo(window.get()));
    EXPECT_EQ(layoutChecks(), (std::array{false, true, false}));
}

TEST_F(WindowLayoutTest, LargeAfterSmallAndMediumRestoresTheDesign)
{
    // The fixture's window starts in the design (large) arrangement, captured here before any
    // layout is chosen.
    const Geometry design = arrangement();
    const auto designShown = shown();
    choose("Small1");
    choose("Medium1");
    choose("Large1");
    // Going through small and medium and back to large must restore every geometry and every
    // hidden control exactly, not just the window size.
    EXPECT_EQ(arrangement(), design);
    EXPECT_EQ(shown(), designShown);
    EXPECT_EQ(surfacePicture(), QSize(105, 106) * ratio());
    EXPECT_EQ(layoutChecks(), (std::array{false, false, true}));
}

TEST_F(WindowLayoutTest, TheEnlargedViewFillsItsAreaInEveryLayout)
{
    for (const char *layoutItem : {"Small1", "Medium1", "Large1"}) {
        SCOPED_TRACE(layoutItem);
        choose(layoutItem);
        // Lets pending resize work run before the enlarged view is compared with its area's
        // contents rectangle.
        QApplication::processEvents();
        const auto *area = window->magnifier().area();
        EXPECT_EQ(imgMagnifier()->geometry(), area->contentsRect());
    }
}

// For each layout, choosing it a second time must not shift the rows again, yet must still reset
// alpha to 255 in the slider, the edit and the colour state.
TEST_F(WindowLayoutTest, TheSameLayoutAgainKeepsTheRowsAndStillMakesTheColourOpaque)
{
    for (const char *item : {"Small1", "Medium1", "Large1"}) {
        SCOPED_TRACE(item);
        choose(item);
        const Geometry once = arrangement();
        typeInto(edtAlpha(), "100");
        ASSERT_EQ(value(alphaSlider()), 100);
        choose(item);
        EXPECT_EQ(arrangement(), once);
        EXPECT_EQ(value(alphaSlider()), 255);
        EXPECT_EQ(text(edtAlpha()), "255");
        EXPECT_EQ(window->colorState().alpha(), 255);
        std::array<bool, 3> expected{};
        // The item's data is its layout index, so that index alone is marked checked.
        expected[size_t(action(item)->data().toInt())] = true;
        EXPECT_EQ(layoutChecks(), expected);
    }
}

TEST_F(WindowLayoutTest, StoredLayoutsAtStart)
{
    const Geometry design = arrangement();
    // Stored index 2 is the design itself: nothing moves and only Large is checked.
    layout().applyStoredLayout(2);
    EXPECT_EQ(arrangement(), design);
    EXPECT_EQ(layoutChecks(), (std::array{false, false, true}));

    // Indices outside 0..2 leave the design as it is and check no item, but layout() still returns
    // the value as stored.
    for (int outside : {-1, 3, 7}) {
        SCOPED_TRACE(outside);
        layout().applyStoredLayout(outside);
        EXPECT_EQ(arrangement(), design);
        EXPECT_EQ(layoutChecks(), (std::array{false, false, false}));
        EXPECT_EQ(layout().layout(), outside);
    }
    // With no item checked the design counts as the large layout: the rows move up once.
    choose("Medium1");
    // Switching to medium from an out-of-range index moves the rows up to y 6 once, as it does
    // when coming from large.
    EXPECT_EQ(geometry(edtRed()).y(), 6);
    EXPECT_EQ(layout().layout(), 1);

    open({});
    typeInto(edtAlpha(), "100");
    // A stored small layout gives the same sizes and row shift as the menu's choice but leaves
    // alpha at 100.
    layout().applyStoredLayout(0);
    EXPECT_EQ(outerSizeOf(window->size()), QSize(251, 223));
    EXPECT_EQ(geometry(edtRed()).y(), 6);
    EXPECT_EQ(value(alphaSlider()), 100) << "only the menu's choice makes the colour opaque";
}

TEST_F(WindowLayoutTest, TheScaleFollowsTheWindowWidth)
{
    // Every layout keeps a scale of 1.0, including a return to small after large.
    for (const char *item : {"Small1", "Medium1", "Large1", "Small1"}) {
        choose(item);
        EXPECT_FLOAT_EQ(layout().scaleFactor(), 1.0f) << item;
    }
}

// --- title bar --------------------------------------------------------------

TEST_F(WindowLayoutTest, HidingTheTitleBarKeepsTheClientAreaAndTwiceIsOnce)
{
    // The client size is kept across each change, so only the frame around it changes.
    const QSize client = window->size();
    action("ShowHideTitlebar1")->trigger();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_FALSE(checked("ShowHideTitlebar1"));
    EXPECT_FALSE(window->titleBar().showTitle());
    EXPECT_EQ(window->size(), client);

    const Qt::WindowFlags hidden = window->windowFlags();
    // Hiding an already hidden title bar must leave the flags and the size as they are.
    window->titleBar().HideTitlebar();
    EXPECT_EQ(window->windowFlags(), hidden);
    EXPECT_EQ(window->size(), client);

    action("ShowHideTitlebar1")->trigger();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    EXPECT_FALSE(window->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(checked("ShowHideTitlebar1"));
    EXPECT_TRUE(window->titleBar().showTitle());
    EXPECT_EQ(window->size(), client);
    // Showing the title bar again brings back the close button along with the frame.
    EXPECT_TRUE(window->windowFlags() & Qt::WindowCloseButtonHint);
}

TEST_F(WindowLayoutTest, AStoredHiddenTitleBarStartsFrameless)
{
    // A fresh window is built so that the stored choice is restored before the first show, as it
    // would be at start.
    window.reset();
    window = std::make_unique<TfrmColorPick>(StartupOptions{}, dialogs);
    window->titleBar().restoreShowTitle(false);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_FALSE(checked("ShowHideTitlebar1"));
    action("ShowHideTitlebar1")->trigger();
    EXPECT_FALSE(window->windowFlags() & Qt::FramelessWindowHint);
}

TEST_F(WindowLayoutTest, TheTitleBarKeepsAlwaysOnTop)
{
    // Changing the frame rebuilds the window flags; the stay-on-top flag must survive both
    // toggles.
    action("AlwaysonTop1")->trigger();
    action("ShowHideTitlebar1")->trigger();
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    action("ShowHideTitlebar1")->trigger();
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
}

// --- dragging the window ------------------------------------------------------

TEST_F(WindowLayoutTest, PressesOnPanelsAndLabelsMoveTheWindowWithAnyButton)
{
    int moves = 0;
    stopMovingTheWindow();
    // The counter replaces the real move, so a press that drags shows up as exactly one request.
    QObject::connect(&window->windowMouse(), &TWindowMouse::moveRequested, [&moves] { ++moves; });
    // A window point and the control the pointer is over there.
    const struct {
        QPoint at;     // none: the centre of the control
        QWidget *over; // nullptr for the window itself
        bool drags;
    } presses[] = {
        {{100, 50}, nullptr, true},
        {{201, 5}, rows().pnlRGB, true},
        {{111, 18}, rows().lblRed, true},
        {{436, 116}, window->magnifier().coordinateLabels()[0], true},
        {{480, 131}, window->magnifier().panel(), true},
        {{258, 250}, window->bottomPanel(), true},
        {{5, 197}, window->palettePanel().panel(), true},
        {{5, 252}, window->namedColorList().panel(), true},
        {{5, 114}, window->codeBox().panel(), true},
        {{201, 113}, rows().pnlHSV, true},
        {{10, 95}, imgPanel(), false},
        {{400, 50}, imgColorWheel(), false},
        {{201, 21}, redSlider(), false},
        {{151, 21}, edtRed(), false},
        {{341, 18}, rows().btnInvert, false},
        {{321, 93}, rows().btnUndo, false},
        {{314, 143}, window->magnifier().area(), false},
        {{400, 200}, imgMagnifier(), false},
        {{}, cbxColors(), false},
        {{}, window->optionsButton(), false},
        {{}, cbxZoom(), false},
        {{}, btnGrab(), false},
    };
    // Each row is checked first with childAt, so a coordinate that no longer lands on its control
    // fails at once instead of testing the wrong widget. The press is sent to that control, or to
    // the window when none is under the point.
    for (const auto &press : presses) {
        QPoint at = press.at;
        if (at.isNull())
            at = press.over->mapTo(window.get(), press.over->rect().center());
        QWidget *under = window->childAt(at);
        ASSERT_EQ(under, press.over) << "at " << at.x() << ", " << at.y();
        QWidget *target = under ? under : window.get();
        for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
            SCOPED_TRACE((press.over ? nameOf(press.over) : "the window") + " button " + std::to_string(int(button)));
            moves = 0;
            QTest::mousePress(target, button, {}, target->mapFrom(window.get(), at));
            QTest::mouseRelease(target, button, {}, target->mapFrom(window.get(), at));
            // The main menu is hidden after each press so that, if the press showed it, it cannot
            // stay open for the next one.
            window->mainMenu()->hide();
            EXPECT_EQ(moves, press.drags ? 1 : 0);
        }
    }
}

TEST_F(WindowLayoutTest, TheSurfacePanelDragsWhereTheMediumImageLeavesItBare)
{
    int moves = 0;
    stopMovingTheWindow();
    QObject::connect(&window->windowMouse(), &TWindowMouse::moveRequested, [&moves] { ++moves; });
    choose("Medium1");
    QWidget *panel = window->pickerSurface().pnlCircle();
    // The panel sits at (244, 3) and is 80 high, so this is window point (249, 80), panel point
    // (5, 78). That lies below the 65-high wheel image, where the panel itself is under the
    // pointer.
    ASSERT_EQ(window->childAt(panel->geometry().bottomLeft() + QPoint(5, -2)), panel);
    QTest::mousePress(panel, Qt::LeftButton, {}, QPoint(5, panel->height() - 2));
    EXPECT_EQ(moves, 1);
}

// --- mouse wheel --------------------------------------------------------------

class WheelTest : public WindowTest {
protected:
    // One wheel turn with the pointer over the control.
    static void wheel(QWidget *w, bool up) { turn(w, QPoint(0, up ? 120 : -120)); }
    // The event carries only an angle delta and no pixel delta, and is sent straight to the
    // control at its centre; 120 is one standard wheel notch.
    static void turn(QWidget *w, QPoint angle)
    {
        const QPoint at = w->rect().center();
        QWheelEvent event(at, w->mapToGlobal(at), QPoint(), angle, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(w, &event);
    }
    QComboBox *namedList() const { return window->namedColorList().list(); }
};

// Edits holding a number step it by one within 0..255, and a turn at either end leaves it there.
// An empty edit stays empty, and the code box steps "12" but leaves text that is not a plain
// number.
TEST_F(WheelTest, EditsStepTheirNumberUpTo255AndDownTo0)
{
    const struct {
        QLineEdit *edit;
        const char *before;
        bool up;
        const char *after;
    } turns[] = {
        {edtRed(), "254", true, "255"},  {edtRed(), "255", true, "255"},
        {edtRed(), "1", false, "0"},     {edtRed(), "0", false, "0"},
        {edtHue(), "254", true, "255"},  {edtHue(), "255", true, "255"},
        {edtHue(), "300", false, "299"}, {edtGreen(), "", true, ""},
        {edtColor(), "12", true, "13"},  {edtColor(), "#FF0000", true, "#FF0000"},
    };
    for (const auto &t : turns) {
        SCOPED_TRACE(t.edit->objectName().toStdString() + " " + t.before + (t.up ? " up" : " down"));
        t.edit->setText(t.before);
        const TColor before = colour();
        wheel(t.edit, t.up);
        EXPECT_EQ(text(t.edit), t.after);
        if (t.edit == edtColor()) {
            EXPECT_EQ(colour(), before) << "the code box has no change handler";
        }
    }
    edtRed()->setText("254");
    wheel(edtRed(), true);
    // The red edit's change handler rebuilt the colour, which resets alpha to 255.
    EXPECT_EQ(rgb().a, 255) << "the edit's change handler ran";
}

TEST_F(WheelTest, SlidersStepAndRunTheirHandler)
{
    typeRgb({10, 20, 30});
    wheel(redSlider(), true);
    // One notch steps the slider by one, and its handler rebuilds the colour from all three
    // channels.
    EXPECT_EQ(value(redSlider()), 11);
    EXPECT_EQ(rgb(), (Triple{11, 20, 30}));
    wheel(greenSlider(), false);
    EXPECT_EQ(rgb(), (Triple{11, 19, 30}));
    typeRgb({255, 20, 30});
    wheel(redSlider(), true);
    // At the top of its range the slider does not step further.
    EXPECT_EQ(value(redSlider()), 255) << "outside the range";
}

TEST_F(WheelTest, ASidewaysTurnChangesNothing)
{
    typeRgb({10, 20, 30});
    for (QWidget *control : std::initializer_list<QWidget *>{redSlider(), edtGreen(), cbxColors()})
        turn(control, QPoint(120, 0));
    EXPECT_EQ(rgb(), (Triple{10, 20, 30}));
    EXPECT_EQ(text(edtGreen()), "20");
}

// Down moves to the next row and up to the previous one, with no wrap at either end; from no
// selection only down selects row 0.
TEST_F(WheelTest, TheNamedListStepsWithinItsEnds)
{
    QComboBox *list = namedList();
    list->setCurrentIndex(-1);
    wheel(cbxColors(), true);
    EXPECT_EQ(list->currentIndex(), -1) << "up with nothing selected";
    wheel(cbxColors(), false);
    EXPECT_EQ(list->currentIndex(), 0) << "down with nothing selected";
    EXPECT_EQ(colour(), window->namedColorList().rows()[0].Value) << "the list's change handler ran";
    wheel(cbxColors(), true);
    EXPECT_EQ(list->currentIndex(), 0);

    const int last = list->count() - 1;
    list->setCurrentIndex(last);
    wheel(cbxColors(), false);
    EXPECT_EQ(list->currentIndex(), last);
    // At the last row a down turn keeps the index, and the colour is that row's value.
    EXPECT_EQ(colour(), window->namedColorList().rows()[size_t(last)].Value);
    wheel(cbxColors(), true);
    EXPECT_EQ(list->currentIndex(), last - 1);
}

TEST_F(WheelTest, TheZoomAndNotationListsIgnoreTheWheel)
{
    // Two down turns leave both lists, and the colour, unchanged.
    for (QComboBox *list : {cbxZoom(), cbxDisplay()}) {
        const int before = list->currentIndex();
        const TColor colourBefore = colour();
        wheel(list, false);
        wheel(list, false);
        EXPECT_EQ(list->currentIndex(), before) << list->objectName().toStdString();
        EXPECT_EQ(colour(), colourBefore) << list->objectName().toStdString();
    }
}

} // namespace
} // namespace tintorello::test
