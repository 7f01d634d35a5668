// The colour code box in the real window: choosing a notation, the code it
// shows, upper case, copying, and applying a typed code.

#include "core/code_box.h"
#include "core/window_fixture.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QSignalSpy>

namespace tintorello::test {
namespace {

struct NotationItem {
    const char *name;
    QKeySequence shortcut; // empty: chosen by clicking the item
    const char *code;      // of R 255, G 128, B 0 with alpha 128
};
// In notation order: the index is the item's tag.
const NotationItem kNotations[] = {
    {"HTMLHex1", QKeySequence(Qt::CTRL | Qt::Key_H), "#FF8000"},
    {"DelphiHex1", QKeySequence(Qt::CTRL | Qt::Key_D), "$800080FF"},
    {"VBHex1", {}, "&H0080FF"},
    {"CHex1", {}, "0x800080FF"},
    {"RGBValues1", QKeySequence(Qt::CTRL | Qt::Key_R), "255,128,0"},
    {"RGBValues2", {}, "100,50,0"},
    {"HSL1", {}, "30, 100%, 50%"},
    {"HSVHSB1", {}, "30,255,255"},
    {"CMY1", {}, "0,127,255"},
    {"CMYKValues1", QKeySequence(Qt::CTRL | Qt::Key_K), "0,50,100,0"},
    {"PhotoshopValues1", QKeySequence(Qt::CTRL | Qt::Key_P), "FF8000"},
    {"Powerbuilder1", {}, "33023"},
    {"AndroidTransparent1", {}, "#80FF8000"},
    {"CSSRGBA1", {}, "#FF800080"},
    {"RGB5651", {}, "0xFC00"},
    {"CSSHsl1", {}, "hsl(30.12 100% 50% / 0.502)"},
    {"CSSHwb1", {}, "hwb(30.12 0% 0% / 0.502)"},
    {"CSSLab1", {}, "lab(67.82 45.49 74.84 / 0.502)"},
    {"CSSLch1", {}, "lch(67.82 87.58 58.71 / 0.502)"},
    {"CSSOklab1", {}, "oklab(0.73189 0.11186 0.14836 / 0.502)"},
    {"CSSOklch1", {}, "oklch(0.73189 0.1858 52.98 / 0.502)"},
};

// Adds ways to pick a notation and apply a code to the window fixture's helpers.
class CodeBoxTest : public WindowTest {
protected:
    QComboBox *notationBox() const { return cbxDisplay(); }
    // Chooses a notation as a user does from the menu: its key, or a click.
    void chooseInMenu(int tag)
    {
        // tag indexes kNotations, so it must be 0..20.
        const NotationItem &item = kNotations[tag];
        if (item.shortcut.isEmpty()) {
            // Notations without a key are chosen by triggering the menu action named in the table.
            action(item.name)->trigger();
        } else {
            // The first combination of the shortcut is sent to the colour edit, as a user pressing
            // it there would.
            const QKeyCombination keys = item.shortcut[0];
            key(edtColor(), keys.key(), keys.keyboardModifiers());
        }
    }
    // Opens the notation list and clicks an item in it.
    void chooseInList(int index)
    {
        QComboBox *box = notationBox();
        // The popup must be open before the item's rectangle can be taken from its view.
        box->showPopup();
        QAbstractItemView *list = box->view();
        const QRect item = list->visualRect(list->model()->index(index, 0));
        // The click lands at the item's centre in viewport coordinates, where the view takes mouse
        // input.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
    }
    void setCode(const QString &typed)
    {
        // Typing alone does not apply a code; clicking Set does.
        typeInto(edtColor(), typed);
        click(btnSet());
    }
};

TEST_F(CodeBoxTest, WithNoNotationChosenTheCodeIsEmptyAndSetGivesWhite)
{
    // No notation is chosen at start (index -1), so the code box is empty.
    EXPECT_EQ(notationBox()->currentIndex(), -1);
    EXPECT_EQ(code(), "");
    setCode("garbage");
    // With no notation chosen, Set turns any text into white without a message.
    EXPECT_EQ(rgb(), (Triple{255, 255, 255}));
    // The Set still records the starting colour, royal blue (65, 105, 225).
    EXPECT_EQ(undoStack().top(), RGBToColor(65, 105, 225));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(CodeBoxTest, EveryMenuItemChoosesItsNotationAndRewritesTheCode)
{
    typeRgb({255, 128, 0});
    typeInto(edtAlpha(), "128");
    for (int tag = 0; tag < kNotationCount; ++tag) {
        SCOPED_TRACE(kNotations[tag].name);
        // Typed text is put in first so the check proves switching replaces it.
        typeInto(edtColor(), "typed"); // switching rewrites whatever was typed
        chooseInMenu(tag);
        EXPECT_EQ(notationBox()->currentIndex(), tag);
        EXPECT_EQ(code(), kNotations[tag].code);
    }
}

TEST_F(CodeBoxTest, MenuItemsCarryTheirTagAndCaptionAndNoCheckMark)
{
    for (int tag = 0; tag < kNotationCount; ++tag) {
        const QAction *item = action(kNotations[tag].name);
        SCOPED_TRACE(kNotations[tag].name);
        // Each action's data holds its tag, which is the notation's index in the box.
        EXPECT_EQ(item->data().toInt(), tag);
        EXPECT_FALSE(item->isCheckable());
        EXPECT_EQ(item->shortcut(), kNotations[tag].shortcut);
    }
    // Captions are compared with the localised menu texts.
    EXPECT_EQ(action("CMYKValues1")->text(), "CMYK 值");
    EXPECT_EQ(action("PhotoshopValues1")->text(), "Photoshop 值");
    EXPECT_EQ(action("AndroidTransparent1")->text(), "Android 透明背景");
}

TEST_F(CodeBoxTest, ChoosingInTheListShowsTheCodeInThatNotation)
{
    typeRgb({255, 128, 0});
    typeInto(edtAlpha(), "128");
    // The indices are chosen out of order and end back at 0, so each choice, not the previous one,
    // sets the code.
    for (int index : {4, 13, 0}) {
        SCOPED_TRACE(index);
        typeInto(edtColor(), "typed");
        chooseInList(index);
        EXPECT_EQ(notationBox()->currentIndex(), index);
        EXPECT_EQ(code(), kNotations[index].code);
    }
}

TEST_F(CodeBoxTest, TheOpenedListIsWiderThanTheBox)
{
    QComboBox *box = notationBox();
    // A 123-pixel popup for an 88-pixel box shows the captions wider than the box. maxVisibleItems
    // equal to the count lists all 21 without scrolling.
    ASSERT_EQ(box->width(), 88);
    box->showPopup();
    EXPECT_EQ(box->view()->window()->width(), 123);
    EXPECT_EQ(box->view()->model()->rowCount(), kNotationCount);
    EXPECT_EQ(box->maxVisibleItems(), kNotationCount);
    box->hidePopup();
}

TEST_F(CodeBoxTest, CtrlBChangesTheLayoutNotTheNotation)
{
    chooseInMenu(0);
    QSignalSpy layoutChosen(action("Small1"), &QAction::triggered);
    // Ctrl+B goes to the colour edit, the same target chooseInMenu uses for notation keys.
    key(edtColor(), Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(layoutChosen.count(), 1);
    EXPECT_EQ(notationBox()->currentIndex(), 0);
    EXPECT_EQ(action("VBHex1")->text(), "VB Hex\tCtrl+B"); // shown, not owned
}

TEST_F(CodeBoxTest, UpperCaseToggleConvertsTheTypedTextInPlace)
{
    chooseInMenu(0);
    typeInto(edtColor(), "#abcDEF");
    QAction *upperCase = action("UpperCaseColorCodes1");
    ASSERT_TRUE(upperCase->isChecked());
    // Turning upper case off lowers the typed text without applying it, so the colour stays royal
    // blue.
    upperCase->trigger();
    EXPECT_FALSE(window->codeBox().useUpperCase());
    EXPECT_EQ(code(), "#abcdef");
    EXPECT_EQ(rgb(), (Triple{65, 105, 225})) << "converting is not applying";

    // A colour set afterwards is written in the current case.
    typeRgb({255, 128, 0}); // new codes follow the option
    EXPECT_EQ(code(), "#ff8000");

    upperCase->trigger();
    EXPECT_TRUE(window->codeBox().useUpperCase());
    EXPECT_EQ(code(), "#FF8000");
}

TEST_F(CodeBoxTest, CopyPutsTheEditsTextOnTheClipboardEvenUnapplied)
{
    chooseInMenu(0);
    QApplication::clipboard()->clear();
    click(btnCopy());
    // Without typing, Copy takes the code of the current colour, royal blue.
    EXPECT_EQ(QApplication::clipboard()->text(), "#4169E1");
    // A partial code that was never applied is still what gets copied.
    typeInto(edtColor(), "#12ab");
    click(btnCopy());
    EXPECT_EQ(QApplication::clipboard()->text(), "#12ab");
    // Copy selects the whole text, and that selection is what goes to the clipboard.
    EXPECT_EQ(edtColor()->selectedText(), "#12ab");
}

// The edit copies nothing when there is nothing to select.
TEST_F(CodeBoxTest, CopyWithAnEmptyCodeBoxLeavesTheClipboardAsItWas)
{
    ASSERT_EQ(code(), "");
    QApplication::clipboard()->setText("copied before");
    click(btnCopy());
    EXPECT_EQ(QApplication::clipboard()->text(), "copied before");
}

// A code copied with its line break (or with more lines) still sets the colour.
TEST_F(CodeBoxTest, APastedCodeKeepsItsFirstLineOnly)
{
    struct Case {
        const char *copied;
        const char *kept;
        Triple colour;
    };
    // A trailing LF or CRLF and any later lines are dropped, so only the first line is applied.
    const Case cases[] = {
        {"#00FF00\n", "#00FF00", {0, 255, 0}},
        {"#FF0000\r\n", "#FF0000", {255, 0, 0}},
        {"#0000FF\nsecond line", "#0000FF", {0, 0, 255}},
    };
    chooseInMenu(0);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kept);
        pasteInto(edtColor(), c.copied);
        EXPECT_EQ(code(), c.kept);
        click(btnSet());
        EXPECT_EQ(rgb(), c.colour);
    }
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(CodeBoxTest, SetAndEnterApplyTheCodeAndShowItNormalised)
{
    chooseInMenu(0);
    // Set takes lower-case digits and shows the code back in upper case.
    setCode("#ff8000");
    EXPECT_EQ(rgb(), (Triple{255, 128, 0}));
    EXPECT_EQ(rgbSliders(), (Triple{255, 128, 0}));
    EXPECT_EQ(code(), "#FF8000");
    // The undo record is the colour before the Set.
    EXPECT_EQ(undoStack().top(), RGBToColor(65, 105, 225));

    // Leading spaces and a missing '#' are accepted on Enter.
    typeInto(edtColor(), "  00ff80");
    QTest::keyClick(edtColor(), Qt::Key_Return);
    EXPECT_EQ(rgb(), (Triple{0, 255, 128}));
    EXPECT_EQ(code(), "#00FF80");
    // The second apply records the colour the first one set.
    EXPECT_EQ(undoStack().top(), RGBToColor(255, 128, 0));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(CodeBoxTest, ACodeThatDoesNotReadIsReportedAndChangesNothingButTheUndoRecord)
{
    struct Case {
        int notation;
        const char *typed;
    };
    // Each case fails under the notation chosen. "200,100,50" fails under html because plain
    // numbers are not taken as a form that names its notation.
    const Case cases[] = {
        {0, "#F80"},       {0, "#FF8000 "}, {4, "255,128"},    {10, "#FF80"},
        {12, "rgb(1, 2)"}, {14, "0x"},      {0, "200,100,50"}, // plain numbers: several notations read them
        {4, "oklch(1)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.notation) + " '" + c.typed + "'");
        // Each case starts from a freshly opened window, so the one-message and one-record checks
        // hold per case.
        open({});
        chooseInMenu(c.notation);
        setCode(c.typed);
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0], "无法转换颜色值。");
        dialogs.messages.clear();
        EXPECT_EQ(rgb(), (Triple{65, 105, 225}));
        EXPECT_EQ(rgbSliders(), (Triple{65, 105, 225}));
        EXPECT_EQ(value(alphaSlider()), 255);
        // The failed text stays in the edit as typed.
        EXPECT_EQ(code(), c.typed);
        // The failure still leaves one undo record, of the starting colour.
        EXPECT_EQ(undoStack().size(), 1);
        EXPECT_EQ(undoStack().top(), RGBToColor(65, 105, 225));
    }
}

// A code whose own form names its notation is taken under any other; the
// chosen notation stays and shows the colour taken.
TEST_F(CodeBoxTest, ACodeInAnotherNotationsOwnFormIsTaken)
{
    struct Case {
        int notation;
        const char *typed;
        Triple colour;
        int alpha;
        const char *shown;
    };
    // Alpha given as 50% gives 127.5, rounded to 128. Alpha 0.25 gives 63.75, rounded to 64. The
    // code box then shows the colour in the chosen notation.
    const Case cases[] = {
        {0, "rgb(200, 100, 50)", {200, 100, 50}, 255, "#C86432"},
        {4, "#C86432", {200, 100, 50}, 255, "200,100,50"},
        {0, "oklch(0.62796 0.25768 29.23 / 50%)", {255, 0, 0}, 128, "#FF0000"},
        {4, "rgba(0, 0, 255, 0.25)", {0, 0, 255}, 64, "0,0,255"},
        {20, "#3A7BC4", {58, 123, 196}, 255, "oklch(0.57579 0.13105 253.28)"},
        {6, "hsl(120 100% 50%)", {0, 255, 0}, 255, "120, 100%, 50%"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        open({});
        chooseInMenu(c.notation);
        setCode(c.typed);
        EXPECT_TRUE(dialogs.messages.empty());
        EXPECT_EQ(rgb(), c.colour);
        EXPECT_EQ(value(alphaSlider()), c.alpha);
        EXPECT_EQ(notationBox()->currentIndex(), c.notation);
        EXPECT_EQ(code(), c.shown);
    }
}

TEST_F(CodeBoxTest, OnlyTheAlphaNotationsMoveTheAlphaSlider)
{
    struct Case {
        int notation;
        const char *typed;
        int alpha;
        const char *shown;
    };
    // Only notations 12 (android) and 13 (css-rgba) read alpha. delphi and cpp drop their leading
    // alpha byte and show it back as FF.
    const Case cases[] = {
        {12, "#80FF8000", 128, "#80FF8000"},
        {13, "#ff800040", 64, "#FF800040"},
        {1, "$100080FF", 255, "$FF0080FF"}, // alpha digits ignored
        {3, "0x100080FF", 255, "0xFF0080FF"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        open({});
        chooseInMenu(c.notation);
        setCode(c.typed);
        EXPECT_EQ(rgb(), (Triple{255, 128, 0}));
        EXPECT_EQ(value(alphaSlider()), c.alpha);
        EXPECT_EQ(text(edtAlpha()), QString::number(c.alpha));
        EXPECT_EQ(code(), c.shown);
        // The swatch matches the plain colour only when the alpha is 255.
        EXPECT_EQ(swatchPixel() == qRgb(255, 128, 0), c.alpha == 255) << "the swatch shows the alpha";
    }
}

TEST_F(CodeBoxTest, TheAlphaNotationsFollowTheAlphaSlider)
{
    // Choosing css-rgba shows royal blue, opaque.
    chooseInMenu(13);
    ASSERT_EQ(code(), "#4169E1FF");
    // Dragging alpha to 128 rewrites the last byte to 80 at once. android then shows the same
    // alpha as its first byte.
    dragSlider(alphaSlider(), 128);
    EXPECT_EQ(code(), "#4169E180");
    chooseInMenu(12);
    EXPECT_EQ(code(), "#804169E1");
}

// A failed set records the colour it started from, so the next undo lands
// on the same colour: nothing changes but the colour moves to the redo side.
TEST_F(CodeBoxTest, UndoAfterAFailedSetMovesTheRecordWithoutAVisibleChange)
{
    chooseInMenu(0);
    setCode("#F80");
    ASSERT_EQ(undoStack().size(), 1);
    // Undo pops the starting colour recorded by the failed Set. The colour shown does not change.
    click(rows().btnUndo);
    EXPECT_EQ(rgb(), (Triple{65, 105, 225}));
    EXPECT_TRUE(undoStack().empty());
    // The colour left behind goes onto the redo side, which enables Redo.
    EXPECT_EQ(redoStack().top(), RGBToColor(65, 105, 225));
    EXPECT_TRUE(rows().btnRedo->isEnabled());
}

} // namespace
} // namespace tintorello::test
