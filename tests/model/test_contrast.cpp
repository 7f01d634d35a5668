// WCAG 2 contrast against the values contrast checkers give.

#include "model/contrast.h"

#include <gtest/gtest.h>

namespace tintorello {
namespace {

constexpr TColor rgb(int r, int g, int b)
{
    return RGBToColor(r, g, b);
}

TEST(Contrast, RatiosAndVerdictsAsCheckersGiveThem)
{
    const struct {
        TColor foreground;
        int alpha;
        TColor background;
        const char *ratio;
        ContrastVerdicts verdicts; // AA, AA large, AAA, AAA large
    } cases[] = {
        {rgb(0, 0, 0), 255, rgb(255, 255, 255), "21.00", {true, true, true, true}},
        {rgb(255, 255, 255), 255, rgb(255, 255, 255), "1.00", {false, false, false, false}},
        {rgb(0x77, 0x77, 0x77), 255, rgb(255, 255, 255), "4.48", {false, true, false, false}},
        {rgb(0x76, 0x76, 0x76), 255, rgb(255, 255, 255), "4.54", {true, true, false, true}},
        {rgb(0x59, 0x59, 0x59), 255, rgb(255, 255, 255), "7.00", {true, true, true, true}},
        {rgb(255, 255, 255), 255, rgb(0x3A, 0x7B, 0xC4), "4.37", {false, true, false, false}},
        // Half-transparent black over white is seen as mid grey (127.5).
        {rgb(0, 0, 0), 128, rgb(255, 255, 255), "4.00", {false, true, false, false}},
        {rgb(0, 0, 0), 0, rgb(255, 255, 255), "1.00", {false, false, false, false}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ratio);
        const double ratio = ContrastRatio(c.foreground, c.alpha, c.background);
        EXPECT_EQ(RatioText(ratio), c.ratio);
        const ContrastVerdicts v = VerdictsOf(ratio);
        EXPECT_EQ(v.aaNormal, c.verdicts.aaNormal);
        EXPECT_EQ(v.aaLarge, c.verdicts.aaLarge);
        EXPECT_EQ(v.aaaNormal, c.verdicts.aaaNormal);
        EXPECT_EQ(v.aaaLarge, c.verdicts.aaaLarge);
    }
}

// The verdicts come from the ratio itself, not from the two decimals shown.
TEST(Contrast, AThresholdIsMetOnlyByTheUnroundedRatio)
{
    EXPECT_EQ(RatioText(4.4951), "4.50");
    EXPECT_FALSE(VerdictsOf(4.4951).aaNormal);
    EXPECT_TRUE(VerdictsOf(4.5).aaNormal);
    EXPECT_FALSE(VerdictsOf(6.999).aaaNormal);
    EXPECT_FALSE(VerdictsOf(2.999).aaLarge);
}

} // namespace
} // namespace tintorello
