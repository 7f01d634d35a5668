// The slider's pixel arithmetic, headless: track gradients, thumb shading,
// geometry and the value <-> thumb position mapping.

#include "render/pixel_cases.h"
#include "render/track_pixels.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace tintorello {

// gtest prints a value in a failure message through a PrintTo overload for its type, so a
// mismatched colour shows as its three channels rather than raw bytes.
static void PrintTo(const RGB &c, std::ostream *os)
{
    *os << "(" << c.R << ", " << c.G << ", " << c.B << ")";
}
// Printed as left, top, right, bottom, the same order in which the expected PixelRect literals
// below are written.
static void PrintTo(const PixelRect &r, std::ostream *os)
{
    *os << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}

namespace {

using test::Grey;
using test::Rgb;

// A track as the main window's sliders draw it: 116 x 11 pixels.
struct Track {
    // 116 x 11 is also the size ComputeTrackRect gives for the main window's metrics further down:
    // columns 10..126 by rows 5..16.
    static constexpr int kWidth = 116;
    static constexpr int kHeight = 11;
    // One packed pixel per entry, row-major and zero-filled before rendering; rows lie back to
    // back because the stride passed below equals the width.
    std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(kWidth * kHeight);

    // Renders at construction, so every Track is already a finished picture of one channel over
    // the given bases.
    Track(TRGBChannel channel, const TrackBases &bases)
    {
        // The view is {data, width, height, stride}, with the stride counted in pixels; the stride
        // test below passes a stride larger than the width.
        RenderTrack(channel, bases, {pixels.data(), kWidth, kHeight, kWidth});
    }
    // Indexes row * kWidth + column, which matches the tight stride used when rendering.
    RGBTriple at(int column, int row) const { return UnpackPixel(pixels[row * kWidth + column]); }
};

struct ColumnCase {
    const char *what;
    TRGBChannel channel;
    // Six bases. The cases show the first three acting as R, G and B, kept in the other channels
    // of a red, green or blue track. The last three act as H, S and V: the hue track takes S and V
    // from the fifth and sixth.
    TrackBases bases;
    int column;
    RGBTriple expected;
};

// At w = 116: ramp(58) = 128, t(58) = 127, t(115) = 252; the hue is 3 at column 1, 179 at 58, 356 at 115.
const ColumnCase kColumnCases[] = {
    {"red starts at 0", TRGBChannel::rcRed, {10, 20, 30, 0, 0, 0}, 0, Rgb(0, 20, 30)},
    {"red middle", TRGBChannel::rcRed, {10, 20, 30, 0, 0, 0}, 58, Rgb(128, 20, 30)},
    {"red ends at 255", TRGBChannel::rcRed, {10, 20, 30, 0, 0, 0}, 115, Rgb(255, 20, 30)},
    {"green middle", TRGBChannel::rcGreen, {10, 20, 30, 0, 0, 0}, 58, Rgb(10, 128, 30)},
    {"blue ends at 255", TRGBChannel::rcBlue, {10, 20, 30, 0, 0, 0}, 115, Rgb(10, 20, 255)},
    {"brightness ignores the bases", TRGBChannel::rcBrightness, {10, 20, 30, 40, 50, 60}, 58, Grey(128)},
    {"brightness ends", TRGBChannel::rcBrightness, {10, 20, 30, 40, 50, 60}, 115, Grey(255)},
    {"hue column 0", TRGBChannel::rcHue, {0, 0, 0, 0, 255, 255}, 0, Rgb(255, 0, 0)},
    {"hue column 1 is 3", TRGBChannel::rcHue, {0, 0, 0, 0, 255, 255}, 1, Rgb(255, 13, 0)},
    {"hue column 58 is 179", TRGBChannel::rcHue, {0, 0, 0, 0, 255, 255}, 58, Rgb(0, 255, 251)},
    {"hue stops at 356", TRGBChannel::rcHue, {0, 0, 0, 0, 255, 255}, 115, Rgb(255, 0, 17)},
    {"hue uses S and V", TRGBChannel::rcHue, {9, 9, 9, 300, 200, 180}, 58, HSVToRGBTriple(179, 200, 180)},
    {"saturation middle", TRGBChannel::rcSaturation, {9, 9, 9, 200, 77, 100}, 58, HSVToRGBTriple(200, 127, 100)},
    {"saturation stops at 252", TRGBChannel::rcSaturation, {9, 9, 9, 200, 77, 100}, 115, HSVToRGBTriple(200, 252, 100)},
    {"value starts black", TRGBChannel::rcValue, {9, 9, 9, 30, 255, 77}, 0, Grey(0)},
    {"value middle", TRGBChannel::rcValue, {9, 9, 9, 30, 255, 77}, 58, HSVToRGBTriple(30, 255, 127)},
};

TEST(TrackGradient, ColumnsFollowTheChannelAndEveryRowRepeatsTheFirst)
{
    // Every row is checked against the same expectation, so a gradient that varied down the track
    // would fail here.
    for (const ColumnCase &c : kColumnCases) {
        // All cases share one test body, so the trace names the failing case.
        SCOPED_TRACE(c.what);
        const Track track(c.channel, c.bases);
        for (int row = 0; row < Track::kHeight; ++row)
            EXPECT_EQ(track.at(c.column, row), c.expected) << "row " << row;
    }
}

// A 5 x 3 track is drawn into a buffer whose rows are 8 pixels apart; columns 5..7 of each row lie
// past the drawn width and must keep their marker fill.
TEST(TrackGradient, WritesOnlyInsideTheBufferStride)
{
    constexpr std::uint32_t kUntouched = 0x12345678;
    std::vector<std::uint32_t> pixels(3 * 8, kUntouched);
    // Alpha is tried as well as red because it draws a checkerboard rather than a plain ramp.
    for (TRGBChannel channel : {TRGBChannel::rcRed, TRGBChannel::rcAlpha}) {
        // Empty braces give all-zero bases; only the padding is checked here, not the pixels
        // drawn.
        RenderTrack(channel, {}, {pixels.data(), 5, 3, 8});
        for (int row = 0; row < 3; ++row)
            for (int column = 5; column < 8; ++column)
                EXPECT_EQ(pixels[row * 8 + column], kUntouched);
    }
}

struct AlphaCase {
    const char *what;
    TrackBases bases;
    int column;
    // The row matters here because the checkerboard puts dark and light cells at different rows of
    // the same column.
    int row;
    RGBTriple expected;
};

// Cells are 5 columns wide; rows 0..5 start with a dark cell, rows 6 and below with a light one.
// At column 5: a = 10, b = 8; at column 115: a = 252, b = 190.
const AlphaCase kAlphaCases[] = {
    {"column 0 dark cell is grey 192", {255, 0, 0, 0, 0, 0}, 0, 0, Grey(192)},
    {"column 0 light cell is white", {255, 0, 0, 0, 0, 0}, 0, 6, Grey(255)},
    {"column 0 ignores the bases", {17, 99, 230, 0, 0, 0}, 0, 10, Grey(255)},
    {"end of the first cell, last upper row", {255, 0, 0, 0, 0, 0}, 4, 5, Rgb(194, 186, 186)},
    {"second cell, upper band, light", {255, 0, 0, 0, 0, 0}, 5, 0, Rgb(255, 245, 245)},
    {"second cell, lower band, dark", {255, 0, 0, 0, 0, 0}, 5, 6, Rgb(194, 184, 184)},
    {"right end nearly the colour over white", {255, 0, 0, 0, 0, 0}, 115, 0, Rgb(255, 3, 3)},
    {"right end nearly the colour over grey", {255, 0, 0, 0, 0, 0}, 115, 10, Rgb(254, 2, 2)},
};

// Over light cells, green and blue come to 255 * (255 - a) / 255: 245 at column 5 (a = 10) and 3
// at column 115 (a = 252). Over grey 192 at column 115, green is 192 * 3 / 255 = 2.26, shown as 2,
// and red is 192 + 63 * 252 / 255 = 254.3, shown as 254.
TEST(AlphaTrack, ColourOverACheckerboardOfTwoBands)
{
    for (const AlphaCase &c : kAlphaCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Track(TRGBChannel::rcAlpha, c.bases).at(c.column, c.row), c.expected);
    }
}

TEST(ThumbShading, RunsFromLightToDarkWithADarkerOutline)
{
    // From base 128, the light shade is 20 above, the dark shade 20 below and the outline 40
    // below.
    const ThumbShades grey = ComputeThumbShades({128, 128, 128});
    EXPECT_EQ(grey.light, (RGB{148, 148, 148}));
    EXPECT_EQ(grey.dark, (RGB{108, 108, 108}));
    EXPECT_EQ(grey.outline, (RGB{88, 88, 88}));
    // A row's colour runs from light at row 0 toward dark in steps of (light - dark) * row / rows,
    // so the last row stays short of dark.
    EXPECT_EQ(ThumbRowColour(grey, 0, 17), (RGB{148, 148, 148}));
    EXPECT_EQ(ThumbRowColour(grey, 16, 17), (RGB{110, 110, 110})); // 148 - 37.6
    // Exact halves go to the even neighbour: 148 - 2.5 and 148 - 7.5.
    EXPECT_EQ(ThumbRowColour(grey, 1, 16).R, 146);
    // Exact halves round to even here, whereas MulDiv below rounds halves away from zero.
    EXPECT_EQ(ThumbRowColour(grey, 3, 16).R, 140);
}

TEST(ThumbShading, ShadesStayWithinTheByteRange)
{
    // Each shade is clamped to 0..255 per channel: 250 + 20 stops at 255, 10 - 20 at 0, and 30 -
    // 40 at 0 for the outline.
    const ThumbShades shades = ComputeThumbShades({250, 10, 30});
    EXPECT_EQ(shades.light, (RGB{255, 30, 50}));
    EXPECT_EQ(shades.dark, (RGB{230, 0, 10}));
    EXPECT_EQ(shades.outline, (RGB{210, 0, 0}));
}

TEST(MulDiv, RoundsHalvesAwayFromZeroWithA64BitIntermediate)
{
    struct Case {
        int a, b, c, expected;
    };
    // {1,1,2} and {-1,1,2} are exact halves, giving 1 and -1, and {5,1,-2} is -2.5, giving -3.
    // 2000000000 * 3 is 6e9, past the 32-bit range, so the last case passes only with a wider
    // intermediate. The first two match the hue figures: 360 * 127 / 255 = 179.3 and 360 * 2 / 255
    // = 2.8.
    const Case cases[] = {
        {360, 127, 255, 179}, {360, 2, 255, 3}, {1, 1, 2, 1},
        {-1, 1, 2, -1},       {3, 1, 2, 2},     {-3, 1, 2, -2},
        {5, 1, -2, -3},       {1, 1, 3, 0},     {2000000000, 3, 4, 1500000000},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << " * " << c.b << " / " << c.c;
}

// The main window's sliders: 136 x 21, ThumbWidth 10, ThumbHeight 16, TrackHeight 8.
const TrackerMetrics kHorizontal{136, 21, 10, 16, 8};

TEST(TrackerGeometry, HorizontalWorkedExample)
{
    // The thumb centre travels from ThumbWidth (10) to width - ThumbWidth (126), so a centred
    // 10-wide thumb at position 10 covers columns 5..15.
    EXPECT_EQ(ComputeThumbRange(kHorizontal), (ThumbRange{10, 126}));
    const PixelRect track = ComputeTrackRect(kHorizontal);
    // The track spans the thumb range across, 116 columns, and 11 rows centred in the 21-pixel
    // height: (21 - 11) / 2 = 5.
    EXPECT_EQ(track, (PixelRect{10, 5, 126, 16}));
    EXPECT_EQ(ComputeHitRect(kHorizontal, track), (PixelRect{10, 1, 126, 20}));
    // At centre 68, the thumb reaches from 68 - 5 = 63 to 68 + 5 = 73; width() and height() are
    // right - left and bottom - top.
    const PixelRect thumb = ComputeThumbRect(kHorizontal, 68);
    EXPECT_EQ(thumb, (PixelRect{63, 2, 73, 19}));
    EXPECT_EQ(thumb.width(), 10);
    EXPECT_EQ(thumb.height(), 17);
}

struct MappingCase {
    int maximum;
    int value;
    // The thumb centre in pixels, within the range {10, 126} used below.
    int position;
};

TEST(ValueMapping, ValueToThumbPosition)
{
    const MappingCase cases[] = {
        {255, 0, 10},    {255, 65, 40}, {255, 128, 68}, {255, 225, 112},
        {255, 255, 126}, {360, 90, 39}, {360, 180, 68}, {360, 270, 97},
    };
    // Position is 10 + value * 116 / maximum, rounded: 128 gives 58.2, so 68; 65 gives 29.6, so
    // 40; on 0..360, 90 gives exactly 29, so 39.
    for (const MappingCase &c : cases)
        EXPECT_EQ(ValueToThumbPosition({10, 126}, c.maximum, c.value), c.position)
            << "0.." << c.maximum << " value " << c.value;
}

TEST(ValueMapping, ThumbPositionToValueRoundsThenClamps)
{
    const MappingCase cases[] = {
        {255, 0, 10},           // left end
        {255, 128, 68},         // middle: 127.5
        {255, 255, 126},        // right end
        {255, 0, 0},            // left of the range: clamped
        {255, 255, 300},        // right of the range: clamped
        {360, 50, 26},          // 49.66
        {360, 360, 2000000000}, // far beyond: clamped, no overflow
    };
    // The reverse divides by the 116-pixel travel: at 68, 58 * 255 / 116 = 127.5, rounded up to
    // 128; at 26 on 0..360, 16 * 360 / 116 = 49.66, so 50. Positions outside 10..126 end at 0 or
    // at the maximum.
    for (const MappingCase &c : cases)
        EXPECT_EQ(ThumbPositionToValue({10, 126}, c.maximum, c.position), c.value)
            << "0.." << c.maximum << " at " << c.position;
}

TEST(ValueMapping, ASliderWithoutThumbTravelGivesZero)
{
    // With both ends of the range equal there is no travel to divide by, and the result is 0
    // whatever the position.
    EXPECT_EQ(ThumbPositionToValue({10, 10}, 50, 10), 0);
}

// The inner rect is 11..125 across, and the result is x clamped to one pixel beyond it on each
// side, 10..126, which is also the thumb range above.
TEST(DragThumbPosition, FollowsThePointerAndStopsJustOutsideTheInnerTrack)
{
    const PixelRect inner{11, 6, 125, 15}; // inside the one-pixel track border
    struct Case {
        int x, expected;
    };
    const Case cases[] = {
        {60, 60},   {-40, 10},  {10, 10}, {11, 11}, {124, 124}, {125, 125}, // on the right edge: taken as it is
        {126, 126}, {500, 126},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DragThumbPosition(inner, c.x), c.expected) << c.x;
}

} // namespace
} // namespace tintorello
