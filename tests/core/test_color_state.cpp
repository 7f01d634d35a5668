// The colour state on its own, without a window or an application object:
// the synchronisation rules as a table (the colour, the hue and saturation
// the HSV controls show, which edits a change leaves alone), alpha, and the
// undo rule.

#include "core/color_state.h"

#include <gtest/gtest.h>

#include <vector>

namespace tintorello {
namespace {

constexpr TColor kRoyalBlue = 14772545; // RGB 65, 105, 225

struct SyncCase {
    const char *what;
    ChangeSource source;
    Triple given; // RGB for the RGB sources and set-as-a-whole, else HSV
    TColor color;
    Triple hsv;
};

void apply(ColorState &state, const SyncCase &c)
{
    switch (c.source) {
    case ChangeSource::RGBEdits:
    case ChangeSource::RGBSliders:
        state.setRGB(c.given, c.source);
        break;
    case ChangeSource::HSVEdits:
    case ChangeSource::HueSaturationSliders:
    case ChangeSource::ValueSlider:
        state.setHSV(c.given, c.source);
        break;
    case ChangeSource::Direct:
    case ChangeSource::Magnifier:
        state.setColor(RGBToColor(c.given[0], c.given[1], c.given[2]), c.source);
        break;
    }
}

TEST(ColorState, EachSourceSetsTheColourAndTheHueKeptOnlyThroughHSV)
{
    const SyncCase cases[] = {
        {"RGB edits", ChangeSource::RGBEdits, {65, 105, 225}, kRoyalBlue, {225, 181, 225}},
        {"RGB sliders", ChangeSource::RGBSliders, {255, 0, 0}, RGBToColor(255, 0, 0), {0, 255, 255}},
        {"set as a whole", ChangeSource::Direct, {0, 255, 0}, RGBToColor(0, 255, 0), {120, 255, 255}},
        {"magnifier", ChangeSource::Magnifier, {0, 0, 255}, RGBToColor(0, 0, 255), {240, 255, 255}},
        {"a grey through RGB shows hue 0",
         ChangeSource::RGBEdits,
         {128, 128, 128},
         RGBToColor(128, 128, 128),
         {0, 0, 128}},
        {"a grey through the HSV edits keeps the hue",
         ChangeSource::HSVEdits,
         {200, 0, 128},
         RGBToColor(128, 128, 128),
         {200, 0, 128}},
        {"a grey through the hue slider keeps it",
         ChangeSource::HueSaturationSliders,
         {300, 0, 40},
         RGBToColor(40, 40, 40),
         {300, 0, 40}},
        {"the value slider", ChangeSource::ValueSlider, {120, 255, 255}, RGBToColor(0, 255, 0), {120, 255, 255}},
    };
    for (const SyncCase &c : cases) {
        SCOPED_TRACE(c.what);
        ColorState state;
        std::vector<ChangeSource> heard;
        QObject::connect(&state, &ColorState::changed, [&heard](ChangeSource s) { heard.push_back(s); });
        const TColor before = state.color();
        apply(state, c);
        EXPECT_EQ(state.color(), c.color);
        EXPECT_EQ(state.hsv(), c.hsv);
        EXPECT_EQ(state.previous(), before);
        EXPECT_EQ(state.brightness(), (redOf(c.color) + greenOf(c.color) + blueOf(c.color)) / 3);
        EXPECT_EQ(heard, std::vector<ChangeSource>{c.source});
    }
}

TEST(ColorState, TheSourceEditsKeepTheirTextAndEveryOtherEditIsWritten)
{
    const struct {
        ChangeSource source;
        bool rgbEdits;
        bool hsvEdits;
    } rules[] = {
        {ChangeSource::Direct, true, true},
        {ChangeSource::RGBEdits, false, true},
        {ChangeSource::RGBSliders, true, true},
        {ChangeSource::HSVEdits, true, false},
        {ChangeSource::HueSaturationSliders, true, true},
        {ChangeSource::Magnifier, true, true},
        {ChangeSource::ValueSlider, true, true},
    };
    for (const auto &rule : rules) {
        SCOPED_TRACE(static_cast<int>(rule.source));
        EXPECT_EQ(ColorState::writes(ChannelEdits::RGB, rule.source), rule.rgbEdits);
        EXPECT_EQ(ColorState::writes(ChannelEdits::HSV, rule.source), rule.hsvEdits);
    }
}

TEST(ColorState, GradientsFollowAChangeOfColourAndAnyChangeOfAGrey)
{
    ColorState state;
    state.setRGB({10, 20, 30}, ChangeSource::RGBEdits);
    EXPECT_TRUE(state.gradientsStale()) << "a new colour";
    state.setRGB({10, 20, 30}, ChangeSource::RGBEdits);
    EXPECT_FALSE(state.gradientsStale()) << "the same colour again";
    state.setHSV({0, 0, 90}, ChangeSource::HueSaturationSliders);
    state.setHSV({200, 0, 90}, ChangeSource::HueSaturationSliders);
    EXPECT_EQ(state.previous(), state.color());
    EXPECT_TRUE(state.gradientsStale()) << "a grey whose hue moved";
}

TEST(ColorState, AnHSVTripleWithoutAColourChangesNothing)
{
    ColorState state;
    state.setColor(kRoyalBlue, ChangeSource::Direct);
    int heard = 0;
    QObject::connect(&state, &ColorState::changed, [&heard] { ++heard; });
    state.setHSV({361, 255, 255}, ChangeSource::HSVEdits);
    EXPECT_EQ(state.color(), kRoyalBlue);
    EXPECT_EQ(heard, 0);
}

TEST(ColorState, AlphaOutsideItsRangeIsRefused)
{
    ColorState state;
    EXPECT_EQ(state.alpha(), 255);
    EXPECT_TRUE(state.setAlpha(0));
    EXPECT_FALSE(state.setAlpha(256));
    EXPECT_FALSE(state.setAlpha(-1));
    EXPECT_EQ(state.alpha(), 0);
}

TEST(ColorState, ResynchronisingShowsTheColourAgainAndKeepsTheColourBefore)
{
    ColorState state;
    state.restoreColor(RGBToColor(255, 0, 0));
    std::vector<ChangeSource> heard;
    QObject::connect(&state, &ColorState::changed, [&heard](ChangeSource s) { heard.push_back(s); });
    state.resynchronise();
    EXPECT_EQ(state.hsv(), (Triple{0, 255, 255}));
    EXPECT_EQ(state.previous(), 0u);
    EXPECT_EQ(heard, std::vector<ChangeSource>{ChangeSource::Direct});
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
    state.setColor(red, ChangeSource::Direct);
    state.setRGB({0, 128, 0}, ChangeSource::RGBSliders); // a drag
    state.record();
    state.setColor(green, ChangeSource::Direct);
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
