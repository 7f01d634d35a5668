// The editing core driven through the real window: every channel edit and
// slider follows every change, the brightness and alpha rules, the colour
// buttons and the undo/redo history.

#include "core/window_fixture.h"

#include <QClipboard>
#include <QColorDialog>
#include <QInputMethodEvent>
#include <QLabel>
#include <QMenu>
#include <QTimer>

#include <functional>
#include <set>

namespace tintorello::test {
namespace {

// The colour a freshly opened window holds in every control, as the first test checks. Later tests
// compare against it after an undo, a refused input or a cancelled dialog.
constexpr Triple kDesign{65, 105, 225};

class EditingCoreTest : public WindowTest {
protected:
    // Switches the code edit to HTML hex notation, so that code() reads like "#808080" in the
    // typed-RGB cases.
    void showHtmlHex() { action("HTMLHex1")->trigger(); }
    // The window opens in alpha mode, where the alpha row is visible. One trigger turns alpha mode
    // off and shows the brightness slider; a second trigger turns it back on.
    void switchAlphaMode() { action("UseAlphaChannels1")->trigger(); }

    // Sets the fake dialog's answer before clicking, because the click runs askColor at once. The
    // fake also records the colour it was offered, in colorsProposed.
    void pickInDialog(Triple c)
    {
        dialogs.colorAnswer = QColor(c.a, c.b, c.c);
        click(rows().btnDialog);
    }
    // A pixel of a slider's track as the screen shows it, away from the thumb.
    static QRgb trackPixel(ChannelSlider *slider, int x) { return slider->grab().toImage().pixel(x, 10); }
    // Counts pixels whose RGB part, with the alpha byte masked off, is pure white. The design
    // colour has no white, so any white pixels come from the swatch's sample text.
    int whitePixelsOnSwatch() const
    {
        const QImage picture = window->swatchPanel().picture();
        int count = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                count += (picture.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF;
        return count;
    }
};

TEST_F(EditingCoreTest, StartsWithTheDesignColourInEveryControl)
{
    EXPECT_EQ(rgb(), kDesign);
    EXPECT_EQ(rgbEdits(), kDesign);
    EXPECT_EQ(rgbSliders(), kDesign);
    // Hue, saturation and value of the design colour. The value is the largest channel, 225.
    // Saturation is (225-65)/225*255 = 181.3, shown as 181. Blue is the largest channel, so the
    // hue is 60*(4 + (65-105)/160) = 225.
    EXPECT_EQ(hsvEdits(), (Triple{225, 181, 225}));
    EXPECT_EQ(rgbOfPixel(swatchPixel()), kDesign);
    EXPECT_EQ(text(edtAlpha()), "255");
    EXPECT_EQ(value(alphaSlider()), 255);
}

TEST_F(EditingCoreTest, TypedRgbReachesEverySliderTheHsvRowTheSwatchAndTheCode)
{
    struct Case {
        Triple rgb, hsv;
        int brightness;
        const char *code;
    };
    // In every case the brightness is the channel mean rounded down. For example, (255+128+0)/3 =
    // 127.67 gives 127, and (255+0+1)/3 = 85.33 gives 85. For crimson the hue is 60*((20-60)/200)
    // = -12, which wraps to 348.
    const Case cases[] = {
        {{128, 128, 128}, {0, 0, 128}, 128, "#808080"},
        {{255, 0, 1}, {360, 255, 255}, 85, "#FF0001"}, // hue 359.76 rounds to 360
        {{255, 128, 0}, {30, 255, 255}, 127, "#FF8000"},
        {{220, 20, 60}, {348, 232, 220}, 100, "#DC143C"},
        {{0, 0, 0}, {0, 0, 0}, 0, "#000000"},
    };
    // Typing into the edits also updates the hidden brightness slider, since its value is checked
    // while alpha mode is still on.
    showHtmlHex();
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.rgb));
        typeRgb(c.rgb);
        EXPECT_EQ(rgb(), c.rgb);
        EXPECT_EQ(rgbSliders(), c.rgb);
        EXPECT_EQ(hsvEdits(), c.hsv);
        EXPECT_EQ(hsvSliders(), c.hsv);
        EXPECT_EQ(value(brightnessSlider()), c.brightness);
        EXPECT_EQ(rgbOfPixel(swatchPixel()), c.rgb);
        EXPECT_EQ(code(), c.code);
    }
    EXPECT_TRUE(undoStack().empty()) << "typing is not a discrete action";
}

TEST_F(EditingCoreTest, TypedHsvSetsTheColourAndAGreyKeepsTheTypedHue)
{
    struct Case {
        Triple hsv, rgb;
    };
    // Only the grey case shows that hue and saturation are kept as typed rather than recomputed
    // from the resulting RGB. Recomputing would give 0 and 0 for a grey.
    const Case cases[] = {
        {{120, 255, 255}, {0, 255, 0}},
        {{240, 255, 128}, {0, 0, 128}},
        {{200, 0, 100}, {100, 100, 100}}, // grey: hue and saturation stay as typed
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.hsv));
        typeInto(edtHue(), QString::number(c.hsv.a));
        typeInto(edtSaturation(), QString::number(c.hsv.b));
        typeInto(edtValue(), QString::number(c.hsv.c));
        EXPECT_EQ(rgb(), c.rgb);
        EXPECT_EQ(rgbEdits(), c.rgb);
        EXPECT_EQ(rgbSliders(), c.rgb);
        EXPECT_EQ(hsvSliders(), c.hsv);
        EXPECT_EQ(hsvEdits(), c.hsv);
    }
}

TEST_F(EditingCoreTest, HueDragOnAGreyKeepsTheGreyMovesTheHueEditAndRecoloursTheTracks)
{
    // A grey has saturation 0, so moving the hue cannot change the RGB colour. Only the hue edit
    // and the track bases follow the drag.
    typeRgb({128, 128, 128});
    ASSERT_EQ(hsvSliders(), (Triple{0, 0, 128}));
    bool pressed = false;
    for (int hue : {90, 180, 270}) {
        SCOPED_TRACE(hue);
        // The first value is reached by pressing on the track, and the later ones by moving the
        // mouse with the button still held. This makes one continuous drag that ends at the
        // release below.
        if (pressed)
            moveSlider(hueSlider(), hue);
        else
            pressSlider(hueSlider(), hue);
        pressed = true;
        EXPECT_EQ(rgb(), (Triple{128, 128, 128}));
        EXPECT_EQ(text(edtHue()), QString::number(hue));
        // The colour did not change, yet the tracks follow the hue.
        EXPECT_EQ(saturationSlider()->bases().BaseH, hue);
        EXPECT_EQ(valueSlider()->bases().BaseH, hue);
    }
    releaseSlider(hueSlider());
    EXPECT_TRUE(undoStack().empty()) << "a drag is not a discrete action";
}

TEST_F(EditingCoreTest, RgbSliderDragUpdatesEditsAndHsv)
{
    dragSlider(greenSlider(), 128);
    EXPECT_EQ(rgb(), (Triple{65, 128, 225}));
    EXPECT_EQ(text(edtGreen()), "128");
    // The expected HSV edits come from the same conversion and half-even rounding that the program
    // uses, not from hard-coded numbers.
    const HSV hsv = RGBToHSV(65, 128, 225);
    EXPECT_EQ(hsvEdits(), (Triple{RoundHalfEven(hsv.H), RoundHalfEven(hsv.S), RoundHalfEven(hsv.V)}));
}

TEST_F(EditingCoreTest, BrightnessSpreadsTheStepAndRefusesAChannelThatWouldPass255)
{
    switchAlphaMode(); // the brightness slider replaces the alpha row
    // Brightness is (250+0+0)/3 = 83.33, which rounds down to 83.
    typeRgb({250, 0, 0});
    ASSERT_EQ(value(brightnessSlider()), 83);
    // Going from 83 to 100 is a step of 100 - 83 = 17. A mouse drag cannot land on 100 exactly, so
    // the slider is stepped there with the keyboard.
    stepSliderTo(brightnessSlider(), 100);
    // Step 17: red would be 267 and keeps 250; the slider shows the true mean.
    EXPECT_EQ(rgb(), (Triple{250, 17, 17}));
    EXPECT_EQ(rgbEdits(), (Triple{250, 17, 17}));
    // The slider shows the new true mean, (250+17+17)/3 = 94.67, rounded down to 94. It does not
    // keep the 100 it was moved to.
    EXPECT_EQ(value(brightnessSlider()), 94);
}

TEST_F(EditingCoreTest, BrightnessAtEitherEndGivesBlackOrWhite)
{
    switchAlphaMode();
    const Triple starts[] = {{250, 0, 0}, {12, 200, 99}, {255, 255, 254}};
    for (const Triple &start : starts) {
        SCOPED_TRACE(testing::PrintToString(start));
        typeRgb(start);
        // Dragging to 0 and dragging to 255 both end in a grey with no hue, whatever the starting
        // colour. The last start shows that this holds even one unit below white.
        dragSlider(brightnessSlider(), 0);
        EXPECT_EQ(rgb(), (Triple{0, 0, 0}));
        // The start colour is typed again so that the drag to 255 begins from the same colour, not
        // from black.
        typeRgb(start);
        dragSlider(brightnessSlider(), 255);
        EXPECT_EQ(rgb(), (Triple{255, 255, 255}));
    }
}

TEST_F(EditingCoreTest, LeavingAnEditNormalisesItsTextAndTheColourFollows)
{
    struct Case {
        QLineEdit *edit;
        const char *typed;
        const char *shown;
    };
    // The cases run in order on one window. An empty edit counts as 0, and numbers above the limit
    // are clamped: hue to 360, and the other channels to 255. Leading zeros are dropped, so "007"
    // becomes "7".
    const Case cases[] = {
        {edtHue(), "300", "300"},
        {edtHue(), "400", "360"},
        {edtRed(), "300", "255"},
        {edtGreen(), "007", "7"},
        {edtSaturation(), "999", "255"},
        {edtAlpha(), "256", "255"},
        {edtRed(), "", "0"},
        {edtGreen(), "", "0"},
        {edtBlue(), "", "0"},
        {edtAlpha(), "", "0"},
        {edtHue(), "", "0"},
        {edtSaturation(), "", "0"},
        {edtValue(), "", "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.edit->objectName().toStdString() + " '" + c.typed + "'");
        typeInto(c.edit, c.typed);
        leave(c.edit);
        EXPECT_EQ(text(c.edit), c.shown);
    }
    // The last cases left red, green and blue empty, hence 0; value 0 is black.
    EXPECT_EQ(rgb(), (Triple{0, 0, 0}));
    // Typing 300 and leaving the edit gives the clamped 255. The slider reaches its maximum, and
    // green and blue stay at the 0 left by the cases above.
    typeInto(edtRed(), "300");
    leave(edtRed());
    EXPECT_EQ(rgb(), (Triple{255, 0, 0}));
    EXPECT_EQ(value(redSlider()), 255);
}

TEST_F(EditingCoreTest, OpeningAMenuOrAnotherWindowIsNotLeavingTheEdit)
{
    // The edit is left empty and keeps its focus. A focus loss to a popup menu or to another
    // window must not turn the empty text into "0".
    typeInto(edtRed(), "");
    click(window->optionsButton()); // the main menu opens while the edit keeps the focus
    ASSERT_TRUE(window->mainMenu()->isVisible());
    EXPECT_EQ(text(edtRed()), "");
    window->mainMenu()->hide();

    // A second top-level window takes activation away from the main window while the edit still
    // holds the focus.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_EQ(text(edtRed()), "");
}

TEST_F(EditingCoreTest, ANumberAboveTheLimitCountsAsTheLimitWhileTyping)
{
    // While typing, 300 counts as 255 for the colour and the slider, but the edit still shows
    // "300" until it is left.
    typeInto(edtRed(), "300");
    EXPECT_EQ(text(edtRed()), "300");
    EXPECT_EQ(rgb(), (Triple{255, 105, 225}));
    EXPECT_EQ(value(redSlider()), 255);

    typeInto(edtHue(), "400"); // as hue 360, which is red's hue 0
    typeInto(edtSaturation(), "999");
    typeInto(edtValue(), "999");
    EXPECT_EQ(rgb(), (Triple{255, 0, 0}));
    EXPECT_EQ(hsvSliders(), (Triple{360, 255, 255}));
}

TEST_F(EditingCoreTest, TypedCharactersOtherThanDigitsAreDiscarded)
{
    struct Case {
        QLineEdit *edit;
        const char *typed;
        const char *kept;
    };
    // A rejected keystroke leaves the selected text in place. "$ff" therefore keeps the value's
    // whole "225", and in "x-5 " only the 5 replaces the selection. Rejected input never raises a
    // message.
    const Case cases[] = {
        {edtRed(), "1a2", "12"},
        {edtHue(), "x-5 ", "5"},
        {edtAlpha(), "9.9", "99"},
        {edtValue(), "$ff", "225"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.edit);
        typeInto(c.edit, c.typed);
        EXPECT_EQ(text(c.edit), c.kept);
    }
    EXPECT_TRUE(dialogs.messages.empty());
}

// A paste puts in a number or nothing; its first line counts, and a number
// past the limits is normalised when the edit is left.
TEST_F(EditingCoreTest, PastedTextGetsInOnlyAsANumber)
{
    struct Case {
        EditOf edit;
        const char *copied;
        const char *pasted; // the edit's text after the paste
        const char *left;   // and after leaving it
    };
    // A paste is rejected whole unless its first line reads as a number. "abc" and "1 2" keep the
    // old text. "-5" and "$FF" get in, and are then normalised to 0 and 255 when the edit is left.
    const Case cases[] = {
        {&EditingCoreTest::edtRed, "abc", "65", "65"},    {&EditingCoreTest::edtRed, "12\n", "12", "12"},
        {&EditingCoreTest::edtGreen, "-5", "-5", "0"},    {&EditingCoreTest::edtHue, "-5", "-5", "0"},
        {&EditingCoreTest::edtAlpha, "-5", "-5", "0"},    {&EditingCoreTest::edtBlue, "$FF", "$FF", "255"},
        {&EditingCoreTest::edtBlue, "1 2", "225", "225"},
    };
    for (const Case &c : cases) {
        // Each case reopens the window, so the edit starts from the design colour and no earlier
        // case's text carries over.
        open({});
        QLineEdit *edit = (this->*c.edit)();
        SCOPED_TRACE(edit->objectName().toStdString() + " '" + c.copied + "'");
        pasteInto(edit, c.copied);
        EXPECT_EQ(text(edit), c.pasted);
        leave(edit);
        EXPECT_EQ(text(edit), c.left);
        EXPECT_EQ(rgbEdits(), rgb()) << "the colour follows the edits";
    }
    EXPECT_TRUE(dialogs.messages.empty());
}

// Only the ASCII digits count as digits: a full-width one gets in neither
// typed, nor committed by an input method, nor pasted.
TEST_F(EditingCoreTest, FullWidthDigitsGetInByNoRoute)
{
    const QString fullWidthOne = QStringLiteral("１");
    // A full-width one is sent as the key event's text with no key code, which is how a keyboard
    // layout would deliver it.
    auto type = [&](QLineEdit *e) { QTest::sendKeyEvent(QTest::Click, e, Qt::Key_unknown, fullWidthOne, {}); };
    auto commit = [&](QLineEdit *e) {
        QInputMethodEvent input;
        input.setCommitString(fullWidthOne);
        QApplication::sendEvent(e, &input);
    };
    auto paste = [&](QLineEdit *e) {
        QApplication::clipboard()->setText(fullWidthOne);
        QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
    };
    // Each lambda is wrapped in std::function so that the three different lambda types can sit in
    // one initializer list.
    for (const auto &route : {std::function<void(QLineEdit *)>(type), std::function<void(QLineEdit *)>(commit),
                              std::function<void(QLineEdit *)>(paste)}) {
        QLineEdit *e = edtRed();
        e->setFocus(Qt::MouseFocusReason);
        e->selectAll();
        route(e);
        EXPECT_EQ(e->text(), "65");
        // Leaving the edit after each route shows that nothing hidden got in: the colour is still
        // the design colour.
        leave(edtRed());
        EXPECT_EQ(rgb(), kDesign);
    }
    EXPECT_TRUE(dialogs.messages.empty());

    // The ASCII check is done with an input method too, so the commit route itself is shown to
    // work and is not simply blocked.
    QLineEdit *e = edtRed();
    e->setFocus(Qt::MouseFocusReason);
    e->selectAll();
    QInputMethodEvent input;
    input.setCommitString("12");
    QApplication::sendEvent(e, &input);
    EXPECT_EQ(e->text(), "12") << "an input method's ASCII digits get in";
}

TEST_F(EditingCoreTest, AlphaEditAndSliderFollowEachOtherAndTheSwatchShowsTheCheckerboard)
{
    // At alpha 128 the swatch blends the colour over a checkerboard, so the sampled pixel differs
    // from the opaque colour.
    dragSlider(alphaSlider(), 128);
    EXPECT_EQ(text(edtAlpha()), "128");
    EXPECT_NE(rgbOfPixel(swatchPixel()), kDesign);
    EXPECT_EQ(rgb(), kDesign) << "alpha is not part of the colour";

    typeInto(edtAlpha(), "255");
    EXPECT_EQ(value(alphaSlider()), 255);
    EXPECT_EQ(rgbOfPixel(swatchPixel()), kDesign);
}

TEST_F(EditingCoreTest, AlphaModeOffMakesTheSwatchOpaqueAndRecomputesTheColourFromHsv)
{
    // Red 255, green 0, blue 1 has hue 359.76, which the hue slider rounds to 360. Recomputing
    // from HSV 360, 255, 255 therefore yields 255, 0, 0, not the typed colour.
    typeRgb({255, 0, 1}); // the HSV sliders hold 360, 255, 255: pure red
    dragSlider(alphaSlider(), 128);
    ASSERT_NE(rgbOfPixel(swatchPixel()), (Triple{255, 0, 1}));

    // Turning alpha mode off resets alpha to 255, makes the swatch opaque and replaces the alpha
    // row's label, edit and slider with the brightness slider.
    switchAlphaMode();
    EXPECT_FALSE(window->editingCore().alphaMode());
    EXPECT_EQ(value(alphaSlider()), 255);
    EXPECT_EQ(text(edtAlpha()), "255");
    EXPECT_EQ(rgb(), (Triple{255, 0, 0}));
    EXPECT_EQ(rgbOfPixel(swatchPixel()), (Triple{255, 0, 0}));
    EXPECT_EQ(rows().lblAlpha->text(), "Brightness");
    EXPECT_TRUE(brightnessSlider()->isVisible());
    EXPECT_FALSE(alphaSlider()->isVisible());
    EXPECT_FALSE(edtAlpha()->isVisible());

    switchAlphaMode();
    EXPECT_EQ(rows().lblAlpha->text(), "Alpha");
    EXPECT_FALSE(brightnessSlider()->isVisible());
    EXPECT_TRUE(alphaSlider()->isVisible());
    EXPECT_TRUE(edtAlpha()->isVisible());
}

TEST_F(EditingCoreTest, InvertTwiceGivesTheColourBackAndRecordsBothSteps)
{
    // Each channel becomes 255 minus itself, so 65, 105, 225 becomes 190, 150, 30.
    click(rows().btnInvert);
    EXPECT_EQ(rgb(), (Triple{190, 150, 30}));
    EXPECT_EQ(rgbEdits(), (Triple{190, 150, 30}));
    click(rows().btnInvert);
    EXPECT_EQ(rgb(), kDesign);
    // Each invert pushes the colour it replaced. The top of the stack is therefore the inverted
    // colour that the second click replaced.
    EXPECT_EQ(undoStack().size(), 2);
    EXPECT_EQ(undoStack().top(), RGBToColor(190, 150, 30));
    // A plain invert leaves the swatch text colour as it was.
    EXPECT_EQ(window->swatchPanel().fontColor(), QColor(Qt::black));
}

TEST_F(EditingCoreTest, InvertWithCtrlAlsoInvertsTheSwatchText)
{
    ASSERT_EQ(window->swatchPanel().fontColor(), QColor(Qt::black));
    ASSERT_EQ(whitePixelsOnSwatch(), 0);
    // With Ctrl held the invert also changes the sample text from black to white, and the swatch
    // is redrawn at once.
    click(rows().btnInvert, Qt::ControlModifier);
    EXPECT_EQ(rgb(), (Triple{190, 150, 30}));
    EXPECT_EQ(window->swatchPanel().fontColor(), QColor(Qt::white));
    EXPECT_GT(whitePixelsOnSwatch(), 0) << "the swatch shows the white text at once";

    click(rows().btnInvert); // without Ctrl the text keeps its colour
    EXPECT_EQ(window->swatchPanel().fontColor(), QColor(Qt::white));
}

TEST_F(EditingCoreTest, RandomNeverGives255AndVaries)
{
    std::set<TColor> seen;
    // The 200 clicks push far more than the history holds, so the undo stack ends full at its
    // capacity. At least 150 distinct colours among them is the check for variety.
    for (int i = 0; i < 200; ++i) {
        click(rows().btnRandom);
        const Triple c = rgb();
        ASSERT_LT(c.a, 255);
        ASSERT_LT(c.b, 255);
        ASSERT_LT(c.c, 255);
        EXPECT_EQ(rgbEdits(), c);
        seen.insert(colour());
    }
    EXPECT_GT(seen.size(), 150u);
    EXPECT_EQ(undoStack().size(), ColorStack::kCapacity);
}

TEST_F(EditingCoreTest, ColourDialogIsPresetAndAConfirmedColourIsRecorded)
{
    // The dialog is offered the current colour. The colour it replaces, not the confirmed one,
    // goes onto the undo stack.
    pickInDialog({18, 52, 86});
    ASSERT_EQ(dialogs.colorsProposed.size(), 1u);
    EXPECT_EQ(dialogs.colorsProposed[0], QColor(65, 105, 225));
    EXPECT_EQ(rgb(), (Triple{18, 52, 86}));
    EXPECT_EQ(rgbSliders(), (Triple{18, 52, 86}));
    EXPECT_EQ(undoStack().size(), 1);
    EXPECT_EQ(undoStack().top(), RGBToColor(65, 105, 225));
}

TEST_F(EditingCoreTest, CancellingTheColourDialogChangesNothing)
{
    // Inverting twice and undoing once leaves one colour on each stack, so the test can show that
    // a cancel touches neither stack.
    click(rows().btnInvert);
    click(rows().btnInvert);
    action("UndoColorChange1")->trigger();
    const TColor before = colour();
    const int undoSize = undoStack().size(), redoSize = redoStack().size();
    ASSERT_EQ(undoSize, 1);
    ASSERT_EQ(redoSize, 1);

    // With no answer the fake acts as a cancel. The dialog is still asked, once, with the current
    // colour.
    dialogs.colorAnswer.reset();
    click(rows().btnDialog);
    EXPECT_EQ(dialogs.colorsProposed.size(), 1u);
    EXPECT_EQ(colour(), before);
    EXPECT_EQ(undoStack().size(), undoSize);
    EXPECT_EQ(redoStack().size(), redoSize);
}

// The program's own colour dialog, answered by a person's two choices.
TEST_F(EditingCoreTest, TheRealColourDialogConfirmsOrCancels)
{
    // This run uses the platform's real dialogs instead of the fake, so a real modal QColorDialog
    // opens.
    open({}, &platform::standardDialogs());
    for (const bool confirm : {true, false}) {
        SCOPED_TRACE(confirm ? "confirm" : "cancel");
        const Triple before = rgb();
        const int undoSize = undoStack().size();
        QColor proposed;
        // The click blocks inside the modal dialog's event loop. A 10 ms timer therefore polls for
        // the active modal widget, reads the colour it was preset with and then accepts or rejects
        // it.
        auto *poll = new QTimer(window.get());
        QObject::connect(poll, &QTimer::timeout, [poll, &proposed, confirm] {
            auto *dialog = qobject_cast<QColorDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            poll->stop();
            proposed = dialog->currentColor();
            dialog->setCurrentColor(QColor(0x12, 0x34, 0x56));
            confirm ? dialog->accept() : dialog->reject();
        });
        poll->start(10);
        click(rows().btnDialog);
        // The timer is deleted on each pass, so the next pass's poll does not fire for a dialog
        // that is already closed.
        delete poll;
        EXPECT_EQ(proposed, QColor(before.a, before.b, before.c));
        EXPECT_EQ(rgb(), (confirm ? Triple{0x12, 0x34, 0x56} : before));
        EXPECT_EQ(undoStack().size(), undoSize + (confirm ? 1 : 0));
    }
}

TEST_F(EditingCoreTest, UndoBringsBackOnlyTheTenNewestColours)
{
    // Eleven picks push the design colour and then 1 to 10. With room for ten, the oldest push
    // (the design colour) is dropped, so the undos walk back from 10 to 1.
    for (int i = 1; i <= 11; ++i)
        pickInDialog({i, i, i});
    for (int i = 10; i >= 1; --i) {
        SCOPED_TRACE(i);
        click(rows().btnUndo);
        EXPECT_EQ(rgb(), (Triple{i, i, i}));
    }
    EXPECT_FALSE(rows().btnUndo->isEnabled());
    // The menu action stays enabled with an empty undo stack, but it does nothing.
    action("UndoColorChange1")->trigger(); // the eleventh undo does nothing
    EXPECT_EQ(rgb(), (Triple{1, 1, 1}));
    EXPECT_EQ(redoStack().size(), ColorStack::kCapacity);
}

TEST_F(EditingCoreTest, AColourAlreadyOnTopOfTheHistoryIsRecordedOnce)
{
    // The pick pushes the design colour. The random click would push the design colour again, but
    // an equal colour already on top is not pushed twice.
    pickInDialog(kDesign); // confirmed without a change
    click(rows().btnRandom);
    EXPECT_EQ(undoStack().size(), 1);
    EXPECT_EQ(undoStack().top(), RGBToColor(65, 105, 225));
}

TEST_F(EditingCoreTest, UndoAfterADragReturnsToTheColourBeforeTheLastDiscreteAction)
{
    click(rows().btnInvert);
    // The drag pushes nothing. One undo therefore returns past the drag to the colour before the
    // invert, and redo restores the dragged colour that was current at the undo.
    dragSlider(redSlider(), 128);
    const Triple dragged = rgb();
    click(rows().btnUndo);
    EXPECT_EQ(rgb(), kDesign);
    click(rows().btnRedo);
    EXPECT_EQ(rgb(), dragged);
}

TEST_F(EditingCoreTest, RedoStillWorksAfterANewActionFollowsAnUndo)
{
    click(rows().btnInvert);
    click(rows().btnUndo);
    // The new action pushes a colour but does not clear the redo stack. Redo then pushes 1, 2, 3
    // and brings back the inverted colour.
    pickInDialog({1, 2, 3});
    click(rows().btnRedo);
    EXPECT_EQ(rgb(), (Triple{190, 150, 30}));
    EXPECT_EQ(undoStack().top(), RGBToColor(1, 2, 3));
}

TEST_F(EditingCoreTest, RedoWithNothingToRedoDoesNothing)
{
    action("RedoColorchange1")->trigger();
    EXPECT_EQ(rgb(), kDesign);
    EXPECT_TRUE(undoStack().empty());
    EXPECT_FALSE(rows().btnUndo->isEnabled());
}

TEST_F(EditingCoreTest, HistoryButtonsAreEnabledExactlyWhileTheirStackHoldsAColour)
{
    QWidget *undo = rows().btnUndo;
    QWidget *redo = rows().btnRedo;
    struct Step {
        const char *what;
        std::function<void()> act;
        bool undoEnabled, redoEnabled;
    };
    // The steps run in order on one window. The buttons follow their stacks, while the menu
    // actions stay enabled throughout.
    const Step steps[] = {
        {"start", [] {}, false, false},
        {"invert", [this] { click(rows().btnInvert); }, true, false},
        {"undo", [this] { click(rows().btnUndo); }, false, true},
        {"redo", [this] { click(rows().btnRedo); }, true, false},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(undo->isEnabled(), step.undoEnabled);
        EXPECT_EQ(redo->isEnabled(), step.redoEnabled);
        EXPECT_TRUE(action("UndoColorChange1")->isEnabled());
        EXPECT_TRUE(action("RedoColorchange1")->isEnabled());
    }
}

// Redo answers its own Ctrl+Alt+Z and the desktop's usual Ctrl+Y and Ctrl+Shift+Z.
TEST_F(EditingCoreTest, UndoAndRedoKeysWorkWithTheFocusInAnEdit)
{
    const std::pair<Qt::Key, Qt::KeyboardModifiers> redoKeys[] = {
        {Qt::Key_Z, Qt::ControlModifier | Qt::AltModifier},
        {Qt::Key_Y, Qt::ControlModifier},
        {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier},
    };
    // In a line edit, Ctrl+Z must reach the colour history rather than the edit's own text undo.
    // This is checked in the channel, hue, alpha and code edits.
    for (QLineEdit *edit : {edtRed(), edtHue(), edtAlpha(), edtColor()}) {
        for (const auto &[redoKey, modifiers] : redoKeys) {
            SCOPED_TRACE(edit->objectName().toStdString() + " " +
                         QKeySequence(redoKey | modifiers).toString().toStdString());
            // Each pass inverts, undoes, redoes and inverts again. This leaves the colour where it
            // began, ready for the next key combination.
            click(rows().btnInvert);
            const TColor inverted = colour();
            key(edit, Qt::Key_Z, Qt::ControlModifier);
            // Undoing an invert gives back the colour that was inverted, which equals inverting
            // the current colour again.
            EXPECT_EQ(colour(), InvertColor(inverted));
            key(edit, redoKey, modifiers);
            EXPECT_EQ(colour(), inverted);
            click(rows().btnInvert);
        }
    }
}

TEST_F(EditingCoreTest, SliderTracksAreRecolouredWhenTheColourChanges)
{
    // Every column of the red track shows the colour's green and blue.
    const auto greenBlue = [this] {
        const QRgb p = trackPixel(redSlider(), 100);
        return std::pair{qGreen(p), qBlue(p)};
    };
    // The red track is sampled at x 100, away from the thumb, and must carry the colour's green
    // and blue in that pixel.
    EXPECT_EQ(greenBlue(), (std::pair{105, 225}));
    typeInto(edtGreen(), "200");
    EXPECT_EQ(greenBlue(), (std::pair{200, 225}));
    // A colour met before (green 20 was typed on the way to 200) still
    // recolours the tracks when set again.
    pickInDialog({65, 20, 225});
    EXPECT_EQ(greenBlue(), (std::pair{20, 225}));
    // Dragging blue to 0 recolours the red track too, not just the slider being dragged.
    dragSlider(blueSlider(), 0);
    EXPECT_EQ(greenBlue(), (std::pair{20, 0}));
}

} // namespace
} // namespace tintorello::test
