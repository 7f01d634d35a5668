// Every way a user changes the colour makes exactly one change of the colour
// state per step, on the real window: a change travels once from the control
// to the state and once to every view, never back and forth.

#include "core/window_fixture.h"
#include "sampling/fake_screen.h"

#include <QSignalSpy>
#include <QWheelEvent>

#include <functional>

namespace tintorello::test {
namespace {

// Counts the colour state's changed signals around one user step on the real window.
class OneChangePerStepTest : public WindowTest {
protected:
    // The changes one step makes; prepare runs first, unheard.
    int changesOf(
        const std::function<void()> &step, const std::function<void()> &prepare = [] {})
    {
        // The preparation runs before the spy exists, so its own changes are never counted.
        prepare();
        QSignalSpy changes(&window->colorState(), &ColorState::changed);
        step();
        return static_cast<int>(changes.count());
    }

    static void turnWheel(QWidget *w)
    {
        const QPoint at = w->rect().center();
        // An angle delta of (0, 120) is one standard wheel notch, so each turn is a single step.
        QWheelEvent turn(at, w->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                         Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &turn);
    }
    static void keyStep(ChannelSlider *slider)
    {
        // The key has to reach the slider, which only happens once the slider has the focus.
        slider->setFocus(Qt::TabFocusReason);
        QTest::keyClick(slider, Qt::Key_Left);
    }
    // Mouse on a slider, a fraction of the way along it.
    static QPoint along(const ChannelSlider *slider, double fraction)
    {
        // For example, a 136-pixel slider at 0.25 gives x = 34, at half its height.
        return {static_cast<int>(slider->width() * fraction), slider->height() / 2};
    }
    void pressSurface(QPoint at) { QTest::mousePress(imgColorWheel(), Qt::LeftButton, {}, at); }
    void useFakeScreen()
    {
        platform::ScreenAccess access;
        access.reader = std::make_unique<FakeScreen>(patternDesktop());
        screen = static_cast<FakeScreen *>(access.reader.get());
        window->magnifier().setScreenAccess(std::move(access));
    }

    // Set by useFakeScreen(); it stays null until that has run.
    FakeScreen *screen = nullptr;
};

TEST_F(OneChangePerStepTest, EverySliderStepByKeyMouseAndWheel)
{
    // Brightness shows instead of alpha without alpha.
    for (const bool alphaMode : {true, false}) {
        // Alpha mode decides whether alpha or brightness is shown, so both settings are tried.
        window->editingCore().setAlphaMode(alphaMode);
        for (ChannelSlider *slider : rows().sliders()) {
            // Hidden sliders, such as alpha without alpha mode, cannot take input and are skipped.
            if (!slider->isVisible())
                continue;
            SCOPED_TRACE(slider->accessibleName().toStdString());
            // Starting at mid-range means the Left key really moves the value, where at 0 it could
            // not go lower.
            const int middle = slider->maximum() / 2;
            EXPECT_EQ(changesOf([&] { keyStep(slider); }, [&] { slider->setValue(middle); }), 1) << "a key";
            EXPECT_EQ(changesOf([&] { turnWheel(slider); }), 1) << "a wheel turn";
            // The press at half the width happens unheard; only the move to a quarter is counted
            // as the drag step.
            EXPECT_EQ(changesOf([&] { QTest::mouseMove(slider, along(slider, 0.25)); },
                                [&] { QTest::mousePress(slider, Qt::LeftButton, {}, along(slider, 0.5)); }),
                      1)
                << "a drag step";
            // Releasing ends the drag so that the next slider starts clean.
            QTest::mouseRelease(slider, Qt::LeftButton, {}, along(slider, 0.25));
        }
    }
}

TEST_F(OneChangePerStepTest, EveryEditKeystrokeAndWheelTurn)
{
    for (QLineEdit *edit : rows().channelEdits()) {
        SCOPED_TRACE(edit->objectName().toStdString());
        EXPECT_EQ(changesOf([&] { QTest::keyClick(edit, Qt::Key_7); },
                            [&] {
                                edit->setFocus(Qt::MouseFocusReason);
                                // Selecting all lets the digit replace the whole text, making one
                                // edit and not one per character.
                                edit->selectAll();
                            }),
                  1)
            << "a digit typed over the text";
        EXPECT_EQ(changesOf([&] { turnWheel(edit); }), 1) << "a wheel turn";
    }
}

TEST_F(OneChangePerStepTest, EverySurfacePressAndDragStepInEveryMode)
{
    // Each display mode of the picker surface is chosen before its press and drag are tested.
    for (const char *mode : {"ColorWheel1", "HueRange1", "HSVRectangle1"}) {
        SCOPED_TRACE(mode);
        action(mode)->trigger();
        // The press at (30, 40) and the move to (60, 70) go to different points, so both steps
        // change the colour.
        EXPECT_EQ(changesOf([&] { pressSurface({30, 40}); }), 1) << "the press";
        EXPECT_EQ(changesOf([&] { QTest::mouseMove(imgColorWheel(), {60, 70}); }), 1) << "a drag step";
        QTest::mouseRelease(imgColorWheel(), Qt::LeftButton, {}, {60, 70});
    }
}

TEST_F(OneChangePerStepTest, EveryCommandAndChoice)
{
    // The eyedropper case needs a screen it can read, so the fake one is set up first.
    useFakeScreen();
    // A fixed answer from the colour dialog gives that click a colour to apply.
    dialogs.colorAnswer = QColor(10, 20, 30);
    const struct {
        const char *what;
        std::function<void()> prepare;
        std::function<void()> step;
    } cases[] = {
        {"invert", [] {}, [&] { click(rows().btnInvert); }},
        {"random", [] {}, [&] { click(rows().btnRandom); }},
        {"the colour dialog", [] {}, [&] { click(rows().btnDialog); }},
        {"undo", [] {}, [&] { click(rows().btnUndo); }},
        {"redo", [] {}, [&] { click(rows().btnRedo); }},
        {"a code set with alpha",
         [&] {
             cbxDisplay()->setCurrentIndex(12); // #AARRGGBB
             edtColor()->setText(QStringLiteral("#80FF8000"));
         },
         [&] { click(btnSet()); }},
        {"a palette slot", [] {}, [&] { QTest::mouseClick(paletteSlot(3), Qt::LeftButton, {}, QPoint(5, 5)); }},
        {"a named colour", [&] { ASSERT_TRUE(QTest::qWaitFor([&] { return cbxColors()->count() > 0; })); },
         [&] {
             cbxColors()->setCurrentIndex(7);
             // setCurrentIndex does not emit activated, so the signal is emitted by hand as a
             // user's choice would.
             emit cbxColors()->activated(7);
         }},
        {"an eyedropper tick",
         [&] {
             // Holding the grab button down starts the eyedropper, and the pointer is then moved
             // over the fake screen.
             QTest::mousePress(btnGrab(), Qt::LeftButton, {}, QPoint(5, 5));
             screen->pointer = {300, 200};
         },
         [&] { window->magnifier().Timer1Timer(); }},
        {"alpha off", [] {}, [&] { action("UseAlphaChannels1")->trigger(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(changesOf(c.step, c.prepare), 1);
    }
    // Releasing the grab button ends the eyedropper that the tick case started.
    QTest::mouseRelease(btnGrab(), Qt::LeftButton, {}, QPoint(5, 5));
}

// Start-up brings every view into step once, the command line's colour
// included; a show from the tray finds them in step already.
TEST_F(OneChangePerStepTest, StartUpWithAColourMakesOneChangeAndAShowFromTheTrayNone)
{
    // The window is rebuilt with a colour argument so the spy can attach before the first show.
    window.reset();
    StartupOptions options;
    options.colour = "FF8000";
    window = std::make_unique<TfrmColorPick>(options, dialogs);
    QSignalSpy atStart(&window->colorState(), &ColorState::changed);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // Applying the argument and the first setup of every view make a single change, not one per
    // view.
    EXPECT_EQ(atStart.count(), 1);
    EXPECT_EQ(rgbEdits(), (Triple{255, 128, 0}));

    window->hide();
    QSignalSpy atShow(&window->colorState(), &ColorState::changed);
    // Bringing the hidden window to the front replays nothing from start-up, so no change occurs.
    window->bringToFront();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    EXPECT_EQ(atShow.count(), 0);
}

} // namespace
} // namespace tintorello::test
