// Pick mode in the real main window, with the screen replaced by a fixed
// picture: how it starts, what takes and what cancels, and what a taken
// colour does.

#include "app/tray_closing.h"
#include "core/code_box.h"
#include "core/window_fixture.h"
#include "fake_screen.h"
#include "sampling/magnifier.h"
#include "sampling/pick_history_menu.h"
#include "sampling/pick_key.h"
#include "sampling/pick_mode.h"

#include <QClipboard>
#include <QDialog>
#include <QMenu>
#include <QSignalSpy>
#include <QToolButton>

namespace tintorello::test {
namespace {

// Runs pick mode in the real main window over a fixed fake desktop and checks how it starts, takes
// and cancels. SetUp hands the magnifier a fake screen access and puts a known text on the
// clipboard. Tests set the fake pointer through startAt, then drive the loupe with keys or clicks.
// They compare the result with colours read straight from the fake desktop. picking() needs three
// things at once: pick mode active, a loupe, and the loupe visible.
class PickModeTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // The tests then write screen->pointer and read screen->desktop for the colours they
        // expect.
        window->magnifier().setScreenAccess(fakeScreenAccess(patternDesktop(), screen));
        // Cancel tests expect this text unchanged; a take must replace it with the colour's code.
        QApplication::clipboard()->setText("untouched");
    }

    TPickMode &pickMode() const { return window->magnifier().pickMode(); }
    QWidget *loupe() const { return pickMode().loupe(); }
    // The null check comes before isVisible, so a missing loupe reads as not picking.
    bool picking() const { return pickMode().active() && loupe() && loupe()->isVisible(); }
    void startAt(QPoint pointer)
    {
        screen->pointer = pointer;
        window->pickFromScreen();
        ASSERT_TRUE(picking());
    }
    // Keys go to the loupe, the widget that handles input while pick mode runs.
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(loupe(), k, modifiers); }
    Triple desktopRgb(QPoint p) const { return rgbOfPixel(screen->desktop.pixel(p)); }
    QString htmlHex(QPoint p) const
    {
        const Triple c = desktopRgb(p);
        return QString::fromStdString(FormatColorCode(RGBToColor(c.a, c.b, c.c), NotationIndex::HTMLHex, 255, true));
    }

    FakeScreen *screen = nullptr;
};

TEST_F(PickModeTest, SpaceOrEnterOnTheFocusedDropperStartsPickModeAndAClickDoesNot)
{
    // Escape closes each round, so the next key starts pick mode afresh.
    for (const Qt::Key k : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
        SCOPED_TRACE(k);
        btnGrab()->setFocus();
        QTest::keyClick(btnGrab(), k);
        EXPECT_TRUE(picking());
        key(Qt::Key_Escape);
        EXPECT_FALSE(picking());
    }
    // A full press and release on the dropper at (13, 13) must end with neither pick mode nor a
    // grab running.
    QTest::mouseClick(btnGrab(), Qt::LeftButton, {}, QPoint(13, 13));
    EXPECT_FALSE(pickMode().active()) << "a click is the dropper's own short grab";
    EXPECT_FALSE(window->magnifier().grabbing());
}

// Nothing changes while the pointer moves; a take changes the colour once,
// copies its code and shows the window.
TEST_F(PickModeTest, ClickEnterAndSpaceTakeThePixelUnderThePointerWithOneUndoEntry)
{
    struct Case {
        const char *way;
        std::function<void(QWidget *)> take;
    };
    // The click at (-300, -200) in loupe coordinates lies off the loupe; the test still expects
    // the pixel under the pointer, not under the click.
    const Case cases[] = {
        {"click", [](QWidget *w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(-300, -200)); }},
        {"Return", [](QWidget *w) { QTest::keyClick(w, Qt::Key_Return); }},
        {"keypad Enter", [](QWidget *w) { QTest::keyClick(w, Qt::Key_Enter, Qt::KeypadModifier); }},
        {"Space", [](QWidget *w) { QTest::keyClick(w, Qt::Key_Space); }},
    };
    // x grows by 13 before each case, so the cases take pixels at x 213, 226, 239 and 252 on row
    // 300.
    int x = 200;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.way);
        const QPoint pointer(x += 13, 300);
        const TColor before = colour();
        const auto undoBefore = undoStack().size();
        startAt(pointer);
        EXPECT_EQ(colour(), before) << "following the pointer takes nothing";
        c.take(loupe());
        EXPECT_FALSE(picking());
        EXPECT_EQ(rgb(), desktopRgb(pointer));
        EXPECT_EQ(undoStack().size(), undoBefore + 1);
        // The single new undo entry holds the colour from before the take.
        EXPECT_EQ(undoStack().top(), before);
        EXPECT_EQ(QApplication::clipboard()->text(), htmlHex(pointer)) << "HTML Hex while no notation is chosen";
        EXPECT_EQ(window->pickHistory().history().colors().front(), colour());
    }
}

TEST_F(PickModeTest, TheCodeCopiedIsInTheChosenNotation)
{
    window->codeBox().setNotation(NotationIndex::RGBValues);
    startAt({321, 123});
    key(Qt::Key_Space);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(),
              FormatColorCode(colour(), NotationIndex::RGBValues, 255, true));
}

TEST_F(PickModeTest, ArrowKeysMoveThePointerOnePixelOrTenWithShift)
{
    startAt({400, 300});
    key(Qt::Key_Right);
    EXPECT_EQ(screen->pointer, QPoint(401, 300));
    // Shift moves ten: (401, 300) goes to (401, 310), then to (391, 310), and Up brings it to
    // (391, 309).
    key(Qt::Key_Down, Qt::ShiftModifier);
    key(Qt::Key_Left, Qt::ShiftModifier);
    key(Qt::Key_Up);
    EXPECT_EQ(screen->pointer, QPoint(391, 309));
    key(Qt::Key_Return);
    EXPECT_EQ(rgb(), desktopRgb({391, 309}));
}

TEST_F(PickModeTest, EscOrARightClickCancelsAndChangesNothing)
{
    // The right click lands at (-50, -50), off the loupe, like the click that takes.
    const std::function<void(QWidget *)> cancels[] = {
        [](QWidget *w) { QTest::keyClick(w, Qt::Key_Escape); },
        [](QWidget *w) { QTest::mouseClick(w, Qt::RightButton, {}, QPoint(-50, -50)); },
    };
    for (const auto &cancel : cancels) {
        const TColor before = colour();
        const auto undoBefore = undoStack().size();
        startAt({500, 500});
        cancel(loupe());
        EXPECT_FALSE(picking());
        EXPECT_EQ(colour(), before);
        EXPECT_EQ(undoStack().size(), undoBefore);
        EXPECT_EQ(QApplication::clipboard()->text(), "untouched");
        // Neither cancel may add to the history, so it stays empty across both rounds.
        EXPECT_TRUE(window->pickHistory().history().empty());
    }
}

TEST_F(PickModeTest, ATakenColourBringsAWindowHiddenInTheTrayBack)
{
    window->hide();
    startAt({222, 111});
    key(Qt::Key_Space);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(rgb(), desktopRgb({222, 111}));
}

TEST_F(PickModeTest, ASecondRequestOrAGrabWhilePickingStartsNothing)
{
    startAt({100, 100});
    // A second request while picking must start nothing, and neither may a press on the dropper.
    window->pickFromScreen();
    QTest::mousePress(btnGrab(), Qt::LeftButton, {}, QPoint(13, 13));
    EXPECT_FALSE(window->magnifier().grabbing());
    key(Qt::Key_Escape);
    // The release comes after Escape, so it reaches the dropper once pick mode is over and must
    // not start one either.
    QTest::mouseRelease(btnGrab(), Qt::LeftButton, {}, QPoint(13, 13));
    EXPECT_FALSE(picking());
}

// A dialog waiting for an answer would keep the loupe's input too: nothing
// could take or cancel. An open menu closes instead.
TEST_F(PickModeTest, ADialogWaitingForAnAnswerKeepsPickModeOffAndAMenuCloses)
{
    QDialog dialog(window.get());
    dialog.setModal(true);
    dialog.show();
    // The request is refused while the modal dialog is up; the dialog is closed before the menu
    // part so it refuses nothing more.
    window->pickFromScreen();
    EXPECT_FALSE(pickMode().active());
    dialog.close();

    window->mainMenu()->popup(window->mapToGlobal(QPoint(10, 10)));
    // The wait makes sure the menu is really open before the pick starts, so its closing is caused
    // by startAt.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window->mainMenu()));
    startAt({100, 100});
    EXPECT_FALSE(window->mainMenu()->isVisible());
    key(Qt::Key_Escape);
}

// Here (offscreen) no window can hold the pointer, as when another program
// keeps it: the pick ends by itself rather than wait for input that never comes.
TEST_F(PickModeTest, APickThatCannotHoldThePointerAndKeysEnds)
{
    QSignalSpy cancelled(&pickMode(), &TPickMode::cancelled);
    startAt({100, 100});
    // Waits up to 10000 ms; a pick that never ends by itself fails here.
    EXPECT_TRUE(cancelled.wait(10000));
    EXPECT_FALSE(picking());
}

TEST_F(PickModeTest, TheMenuStartsPickModeAndTheKeysItemKeepsItsSetting)
{
    screen->pointer = {10, 10};
    // The menu item starts pick mode at the fake pointer (10, 10); Escape ends it before the key
    // item is checked.
    action("PickColor1")->trigger();
    EXPECT_TRUE(picking());
    key(Qt::Key_Escape);

    // No system-wide key on this platform: the item says where to bind one.
    QAction *item = action("PickKey1");
    EXPECT_FALSE(item->isEnabled());
    EXPECT_FALSE(item->isChecked());
    // Only a fixed fragment of the text is matched; the whole text is printed on failure.
    EXPECT_TRUE(item->text().contains(QStringLiteral("取色"))) << item->text().toStdString();
    Settings stored;
    window->pickKey().storeSettings(stored);
    EXPECT_TRUE(stored.pickKey) << "the wish is kept for a session that can hold the key";
}

} // namespace
} // namespace tintorello::test
