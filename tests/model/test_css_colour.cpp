// The CSS Color 4 functions: the published conversions on known
// colours, and the syntax CSS reads.

#include "model/css_colour.h"

#include <gtest/gtest.h>

namespace tintorello {
namespace {

// This is a short constexpr form of RGBToColor for the literal colours in the tables.
constexpr TColor rgb(int r, int g, int b)
{
    return RGBToColor(r, g, b);
}

TEST(CssColour, WritesKnownColoursAsTheReferenceValuesGiveThem)
{
    const struct {
        TColor colour;
        CssFunction function;
        int alpha;
        const char *text;
    } cases[] = {
        {rgb(255, 0, 0), CssFunction::Oklab, 255, "oklab(0.62796 0.22486 0.12585)"},
        {rgb(255, 0, 0), CssFunction::Oklch, 255, "oklch(0.62796 0.25768 29.23)"},
        {rgb(255, 0, 0), CssFunction::Lab, 255, "lab(54.29 80.8 69.89)"},
        {rgb(255, 0, 0), CssFunction::Lch, 255, "lch(54.29 106.84 40.86)"},
        {rgb(255, 255, 255), CssFunction::Oklch, 255, "oklch(1 0 0)"},
        {rgb(255, 255, 255), CssFunction::Lab, 255, "lab(100 0 0)"},
        {rgb(128, 128, 128), CssFunction::Lch, 255, "lch(53.59 0 0)"}, // no hue for a grey
        {rgb(0, 255, 0), CssFunction::Hsl, 128, "hsl(120 100% 50% / 0.502)"},
        {rgb(58, 123, 196), CssFunction::Hwb, 0, "hwb(211.74 22.75% 23.14% / 0)"},
        {rgb(0, 0, 0), CssFunction::Hsl, 255, "hsl(0 0% 0%)"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatCssColour(c.colour, c.alpha, c.function), c.text);
}

// The alpha is empty when the text has no slash part. A lightness of 62.796% equals 0.62796.
// Chroma and Lab axis percentages scale a reference range: in Oklch 64.42% gives 0.25768, and in
// Lab 64.64% gives 80.8. Hues take the units rad, deg, turn and grad, and a negative hue wraps, so
// −240 is 120. A "none" component counts as zero. An alpha of 2 is clamped to 255, and 50% gives
// 128.
TEST(CssColour, ReadsWhatCssReads)
{
    const struct {
        const char *text;
        CssFunction function;
        TColor colour;
        std::optional<int> alpha;
    } cases[] = {
        {"oklch(62.796% 0.25768 29.23)", CssFunction::Oklch, rgb(255, 0, 0), std::nullopt},
        {"OKLCH(0.62796 64.42% 0.5102rad / 50%)", CssFunction::Oklch, rgb(255, 0, 0), 128},
        {"  lab(54.29% 64.64% 55.91%)  ", CssFunction::Lab, rgb(255, 0, 0), std::nullopt},
        {"lch(100 none none)", CssFunction::Lch, rgb(255, 255, 255), std::nullopt},
        {"hsl(120deg 100% 50%)", CssFunction::Hsl, rgb(0, 255, 0), std::nullopt},
        {"hsl(0.3333turn 100 50)", CssFunction::Hsl, rgb(0, 255, 0), std::nullopt},
        {"hsl(120, 100%, 50%)", CssFunction::Hsl, rgb(0, 255, 0), std::nullopt},
        {"hsla(120, 100%, 50%, 0.5)", CssFunction::Hsl, rgb(0, 255, 0), 128},
        {"hsl(-240 100% 50% / 2)", CssFunction::Hsl, rgb(0, 255, 0), 255},
        {"hwb(133.33grad 0% 0%)", CssFunction::Hwb, rgb(0, 255, 0), std::nullopt},
        {"hwb(0 60% 60%)", CssFunction::Hwb, rgb(128, 128, 128), std::nullopt},
        {"oklab(1.2 0 0)", CssFunction::Oklab, rgb(255, 255, 255), std::nullopt}, // held to sRGB
        {"oklab(0.7 0.4 -0.4)", CssFunction::Oklab, rgb(255, 0, 255), std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const auto read = ParseCssColour(c.text, c.function);
        // The assertion stops the case before read-> is used on a failed result.
        ASSERT_TRUE(read) << read.error();
        EXPECT_EQ(read->colour, c.colour);
        EXPECT_EQ(read->alpha, c.alpha);
    }
}

// These cases refuse a wrong function name for the chosen function, the wrong number of
// components, commas outside the legacy hsl form, and mixed comma and space forms. They also
// refuse an empty or doubled alpha part, units in the wrong place, unclosed or trailing text, nan
// and overflow.
TEST(CssColour, RefusesWhatCssRefuses)
{
    const struct {
        const char *text;
        CssFunction function;
    } cases[] = {
        {"lab(50 0 0)", CssFunction::Lch},
        {"lab(50 0)", CssFunction::Lab},
        {"lab(50 0 0 0)", CssFunction::Lab},
        {"lab(50, 0, 0)", CssFunction::Lab},
        {"lab(50 0 0 /)", CssFunction::Lab},
        {"lab(50 0 0 / 1 1)", CssFunction::Lab},
        {"lab(50 0 0deg)", CssFunction::Lab},
        {"lch(50 0 0%)", CssFunction::Lch},
        {"lab(50 0 0", CssFunction::Lab},
        {"lab 50 0 0)", CssFunction::Lab},
        {"lab(50 0 0)x", CssFunction::Lab},
        {"lab(nan 0 0)", CssFunction::Lab},
        {"lab(1e999 0 0)", CssFunction::Lab},
        {"hsl(120, 100%, , 50%)", CssFunction::Hsl},
        {"hsl(1 2, 3%, 4%)", CssFunction::Hsl},
        {"hsl(120, 100%, 50% / 1)", CssFunction::Hsl},
        {"hwb(120, 10%, 10%)", CssFunction::Hwb},
        {"", CssFunction::Hsl},
        {"oklch(0.5 0.1 30 / 5px)", CssFunction::Oklch},
    };
    for (const auto &c : cases)
        EXPECT_FALSE(ParseCssColour(c.text, c.function)) << c.text;
    // The text is well formed apart from its 300 spaces, so this fails only because of its length.
    EXPECT_FALSE(ParseCssColour("lab(50 0 0" + std::string(300, ' ') + ")", CssFunction::Lab)) << "too long";
}

// Percent channels scale 255 and round: 50% is 127.5 and gives 128, and 25% is 63.75 and gives 64.
// Values out of range are clamped, so 300 gives 255 and −5 gives 0, and "none" gives 0. The commas
// of rgba follow the same rules as hsl.
TEST(CssColour, ReadsRgbInEveryForm)
{
    const struct {
        const char *text;
        TColor colour;
        std::optional<int> alpha;
    } cases[] = {
        {"rgb(200 100 50)", rgb(200, 100, 50), std::nullopt}, {"RGB(200, 100, 50)", rgb(200, 100, 50), std::nullopt},
        {"rgba(200, 100, 50, 0.5)", rgb(200, 100, 50), 128},  {"rgb(100% 50% 0% / 25%)", rgb(255, 128, 0), 64},
        {"rgb(300 -5 none)", rgb(255, 0, 0), std::nullopt},
    };
    for (const auto &c : cases) {
        const auto read = ParseCssRgb(c.text);
        ASSERT_TRUE(read) << c.text;
        EXPECT_EQ(read->colour, c.colour) << c.text;
        EXPECT_EQ(read->alpha, c.alpha) << c.text;
    }
    for (const char *text : {"rgb(1 2)", "rgb(1deg 2 3)", "rgb(1, 2 3)", "rgbx(1 2 3)", "rgb 1 2 3"})
        EXPECT_FALSE(ParseCssRgb(text)) << text;
}

} // namespace
} // namespace tintorello
