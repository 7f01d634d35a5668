// The colour state on its own, without a window or an application object:
// the synchronisation rules as a table (the colour, and the hue and
// saturation the HSV controls show), one change per set, alpha, and the undo
// rule.

#include "core/color_state.h"

#include <gtest/gtest.h>

#include <functional>

namespace tintorello {
namespace {

constexpr TColor kRoyalBlue = 14772545; // RGB 65, 105, 225

enum class Through { RGB, HSV, Whole };

struct SyncCase {
    const char *what;
    Through through;
    Triple given; // RGB for RGB and a set as a whole, else HSV
    TColor color;
    Triple hsv;
};

void apply(ColorState &state, const SyncCase &c)
{
    switch (c.through) {
    case Through::RGB:
        state.setRGB(c.given);
        break;
    case Through::HSV:
        state.setHSV(c.given);
        break;
    case Through::Whole:
        state.setColor(RGBToColor(c.given[0], c.given[1], c.given[2]));
        break;
    }
}

int changesHeard(ColorState &state, const std::function<void()> &step)
{
    int heard = 0;
    const auto connection = QObject::connect(&state, &ColorState::changed, [&heard] { ++heard; });
    step();
    QObject::disconnect(connection);
    return heard;
}

TEST(ColorState, EachWaySetsTheColourAndTheHueIsKeptOnlyThroughHSV)
{
    const SyncCase cases[] = {
        {"RGB", Through::RGB, {255, 0, 0}, RGBToColor(255, 0, 0), {0, 255, 255}},
        {"set as a whole", Through::Whole, {0, 255, 0}, RGBToColor(0, 255, 0), {120, 255, 255}},
        {"a grey through RGB shows hue 0", Through::RGB, {128, 128, 128}, RGBToColor(128, 128, 128), {0, 0, 128}},
        {"a grey through HSV keeps the hue", Through::HSV, {200, 0, 128}, RGBToColor(128, 128, 128), {200, 0, 128}},
        {"HSV", Through::HSV, {120, 255, 255}, RGBToColor(0, 255, 0), {120, 255, 255}},
    };
    for (const SyncCase &c : cases) {
        SCOPED_TRACE(c.what);
        ColorState state;
        EXPECT_EQ(changesHeard(state, [&] { apply(state, c); }), 1);
        EXPECT_EQ(state.color(), c.color);
        EXPECT_EQ(state.hsv(), c.hsv);
        EXPECT_EQ(state.brightness(), (redOf(c.color) + greenOf(c.color) + blueOf(c.color)) / 3);
    }
}

// One change for every set that changes something, whatever it changes, and
// none for a set that changes nothing.
TEST(ColorState, OneChangePerSetAndNoneWithoutOne)
{
    const TColor red = RGBToColor(255, 0, 0);
    const struct {
        const char *what;
        std::function<void(ColorState &)> step;
        int changes;
    } cases[] = {
        {"the same colour again", [](ColorState &s) { s.setColor(kRoyalBlue); }, 0},
        {"an HSV triple without a colour",
         [](ColorState &s) {
             s.setHSV({361, 255, 255});
         },
         0},
        {"alpha", [](ColorState &s) { s.setAlpha(100); }, 1},
        {"the same alpha", [](ColorState &s) { s.setAlpha(255); }, 0},
        {"alpha out of range", [](ColorState &s) { s.setAlpha(256); }, 0},
        {"a colour with alpha", [](ColorState &s) { s.setColorAndAlpha(red, 10); }, 1},
        {"a colour chosen", [](ColorState &s) { s.choose(red); }, 1},
        {"made opaque", [](ColorState &s) { s.setAlpha(9), s.makeOpaqueFromHSV(); }, 2},
        {"a grey's hue only",
         [](ColorState &s) {
             s.setHSV({0, 0, 90}), s.setHSV({200, 0, 90});
         },
         2},
        {"undo with nothing to undo", [](ColorState &s) { s.undo(); }, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ColorState state;
        state.setColor(kRoyalBlue);
        EXPECT_EQ(changesHeard(state, [&] { c.step(state); }), c.changes);
    }
}

TEST(ColorState, AlphaOutsideItsRangeIsRefused)
{
    ColorState state;
    EXPECT_EQ(state.alpha(), 255);
    EXPECT_TRUE(state.setAlpha(0));
    EXPECT_FALSE(state.setAlpha(256));
    EXPECT_FALSE(state.setAlpha(-1));
    EXPECT_EQ(state.alpha(), 0);
    state.setColorAndAlpha(kRoyalBlue, 300);
    EXPECT_EQ(state.alpha(), 0);
}

TEST(ColorState, MadeOpaqueTheColourComesFromTheHSVShown)
{
    ColorState state;
    state.setHSV({200, 0, 90});
    state.setAlpha(10);
    state.makeOpaqueFromHSV();
    EXPECT_EQ(state.alpha(), 255);
    EXPECT_EQ(state.color(), RGBToColor(90, 90, 90));
    EXPECT_EQ(state.hsv(), (Triple{200, 0, 90}));
}

TEST(ColorState, ResynchronisingShowsTheColourAgainInOneChange)
{
    ColorState state;
    state.restoreColor(RGBToColor(255, 0, 0));
    EXPECT_EQ(changesHeard(state, [&] { state.resynchronise(); }), 1);
    EXPECT_EQ(state.hsv(), (Triple{0, 255, 255}));
}

// A drag records nothing; a discrete action records the colour it starts
// from, once; undo and redo each record the colour they leave on the other side.
TEST(ColorState, RecordingUndoAndRedoMoveBetweenTheTwoSides)
{
    ColorState state;
    int historyChanges = 0;
    QObject::connect(&state, &ColorState::historyChanged, [&historyChanges] { ++historyChanges; });
    const TColor red = RGBToColor(255, 0, 0), green = RGBToColor(0, 255, 0);
    state.record();
    state.record();
    state.setColor(red);
    state.setRGB({0, 128, 0}); // a drag
    state.record();
    state.setColor(green);
    EXPECT_EQ(state.undoStack().size(), 2);
    EXPECT_EQ(state.undoStack().top(), RGBToColor(0, 128, 0));

    state.undo();
    EXPECT_EQ(state.color(), RGBToColor(0, 128, 0));
    EXPECT_EQ(state.redoStack().top(), green);
    state.undo();
    EXPECT_EQ(state.color(), kRoyalBlue);
    state.undo(); // nothing left
    EXPECT_EQ(state.color(), kRoyalBlue);
    state.redo();
    EXPECT_EQ(state.color(), RGBToColor(0, 128, 0));
    EXPECT_EQ(state.undoStack().top(), kRoyalBlue);

    const ColorStack saved = state.undoStack();
    state.record();
    state.restoreUndoStack(saved);
    EXPECT_EQ(state.undoStack().size(), saved.size());
    EXPECT_GT(historyChanges, 0);
}

} // namespace
} // namespace tintorello
