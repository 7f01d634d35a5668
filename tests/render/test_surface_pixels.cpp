// The picker surfaces' pixels and pointer mappings, headless: known pixels of
// each picture, the one-pixel-left drawing, and the mappings at their edges
// and rounding halves.

#include "render/pixel_cases.h"
#include "render/surface_pixels.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace tintorello {

// Lets googletest print mapping results field by field in failure messages. The overloads sit in
// the types' namespace, where argument-dependent lookup finds them.
static void PrintTo(const HueSaturation &p, std::ostream *os)
{
    *os << "H " << p.hue << " S " << p.saturation;
}
static void PrintTo(const SaturationValue &p, std::ostream *os)
{
    *os << "S " << p.saturation << " V " << p.value;
}
static void PrintTo(const HueSaturationValue &p, std::ostream *os)
{
    *os << "H " << p.hue << " S " << p.saturation << " V " << p.value;
}

namespace {

using test::Grey;
using test::Rgb;

// Background drawn around the wheel. kGray below is the grey handed to the SV square and rectangle
// builders.
const RGBTriple kWheelBackground = Grey(200);
const RGBTriple kGray = Grey(128);

// One expected pixel: a label for the failure message, coordinates in the generated bitmap, and
// the colour there.
struct PixelCase {
    const char *what;
    int x, y;
    RGBTriple expected;
};

void ExpectPixels(const SurfaceBitmap &bitmap, std::initializer_list<PixelCase> cases)
{
    for (const PixelCase &c : cases)
        EXPECT_EQ(bitmap.at(c.x, c.y), c.expected) << c.what;
}

// ---------------------------------------------------------------------------
// Colour wheel at Size 106 (r = 53, centre at generated pixel (53, 53)).

TEST(WheelBitmap, IsOneColumnWiderThanHigh)
{
    // The bitmap's extra last column lies at d = r, so it holds only background (see pixel 106, 53
    // below).
    const SurfaceBitmap wheel = BuildWheelBitmap(106, 255, kWheelBackground);
    EXPECT_EQ(wheel.width, 107);
    EXPECT_EQ(wheel.height, 106);
}

TEST(WheelBitmap, KnownPixelsAtFullValue)
{
    // At value 255 the centre, with saturation 0, is pure white.
    const SurfaceBitmap wheel = BuildWheelBitmap(106, 255, kWheelBackground);
    ExpectPixels(wheel, {
                            {"centre: white", 53, 53, Grey(255)},
                            {"top: H 360, S 207", 53, 10, Rgb(255, 48, 48)},
                            {"right: H 90, S 207 (mirrored)", 96, 53, Rgb(152, 255, 48)},
                            {"left: H 270", 10, 53, Rgb(152, 48, 255)},
                            {"bottom: H 180", 53, 96, Rgb(48, 255, 255)},
                            {"rim ring at d = r - 1 is still pure colour", 53, 1, Rgb(255, 5, 5)},
                            {"rim ring left at d = r - 1", 1, 53, Rgb(130, 5, 255)},
                            {"rim ring blended at d = 52.92", 73, 4, Rgb(204, 192, 185)},
                            {"d = r is the background (t = 0)", 53, 0, kWheelBackground},
                            {"the extra last column at d = r", 106, 53, kWheelBackground},
                            {"corner", 0, 0, kWheelBackground},
                            {"lower left inside", 20, 90, Rgb(16, 88, 255)},
                        });
}

TEST(WheelBitmap, FollowsTheValueAndBlendsIntoTheGivenBackground)
{
    // Halving the value scales the top pixel at S 207 from (255, 48, 48) to (128, 25, 25). The
    // blended rim pixel shifts with it, while the corner takes whatever background is passed in.
    const SurfaceBitmap wheel = BuildWheelBitmap(106, 128, kWheelBackground);
    EXPECT_EQ(wheel.at(53, 10), Rgb(128, 25, 25));
    EXPECT_EQ(wheel.at(73, 4), Rgb(195, 188, 185));
    EXPECT_EQ(BuildWheelBitmap(106, 255, Rgb(0, 0, 255)).at(0, 0), Rgb(0, 0, 255));
}

// ---------------------------------------------------------------------------
// SV square at Size 106: width 107, rows from the bottom k = 0 .. 105.

TEST(SVSquareBitmap, RowsRunFromBlackUpAndColumnsFromGreyOut)
{
    // The square is one column wider than high; the value steps by row from the bottom and the
    // saturation by column.
    const SurfaceBitmap square = BuildSVSquareBitmap(106, 120, kGray);
    ASSERT_EQ(square.width, 107);
    ASSERT_EQ(square.height, 106);
    // Top row: value Round(105 * 255 / 106) = 253; last column: saturation Round(106 * 255 / 107) = 253.
    ExpectPixels(square,
                 {
                     {"bottom row is black, left", 0, 105, Grey(0)},
                     {"bottom row is black, right", 106, 105, Grey(0)},
                     {"top row, first column: grey of value 253", 0, 0, Grey(253)},
                     {"top row, last column: S 253, V 253", 106, 0, Rgb(2, 253, 2)},
                     {"middle row k = 53: V 128, grey on the left", 0, 52, Grey(128)},
                     {"middle row k = 53, last column", 106, 52, Rgb(2, 128, 2)},
                     {"column 40: S Round(95.33) = 95, row k = 80: V Round(192.45) = 192", 40, 25, Rgb(121, 192, 121)},
                 });
}

// ---------------------------------------------------------------------------
// HSV rectangle at Size 106: width 106, height 107, hue Round(px * 360 / 105).

TEST(HSVRectBitmap, TopRowWhiteMiddleRowFullHuesBottomRowBlack)
{
    // The rectangle is transposed against the other two: 106 wide and 107 high. Its last row is
    // black and is not shown on screen.
    const SurfaceBitmap rect = BuildHSVRectBitmap(106, kGray);
    ASSERT_EQ(rect.width, 106);
    ASSERT_EQ(rect.height, 107);
    // Hue at column px is Round(px * 360 / 105). Column 35 gives 120, column 70 gives 240, and
    // column 105 gives 360, which is red again.
    ExpectPixels(rect, {
                           {"top row", 0, 0, Grey(255)},
                           {"top row, right", 105, 0, Grey(255)},
                           {"middle row, H 0", 0, 53, Rgb(255, 0, 0)},
                           {"middle row, H 120", 35, 53, Rgb(0, 255, 0)},
                           {"middle row, H 240", 70, 53, Rgb(0, 0, 255)},
                           {"middle row, H 360 is red", 105, 53, Rgb(255, 0, 0)},
                           {"bottom row (cut off on screen)", 35, 106, Grey(0)},
                           {"upper half: t = 26/106, S Round(125.09) = 125 at V 255", 35, 26, Rgb(130, 255, 130)},
                           {"lower half: t = 80/106, V Round(125.09) = 125 at S 255", 35, 80, Rgb(0, 125, 0)},
                       });
}

TEST(SurfaceBitmaps, BelowTwoPixelsOnlyTheBackground)
{
    // For sizes 0 and 1, all three builders give bitmaps in which every pixel is the background.
    for (int size : {0, 1}) {
        for (const SurfaceBitmap &b :
             {BuildWheelBitmap(size, 255, kWheelBackground), BuildSVSquareBitmap(size, 0, kWheelBackground),
              BuildHSVRectBitmap(size, kWheelBackground)})
            for (std::uint32_t p : b.pixels)
                EXPECT_EQ(UnpackPixel(p), kWheelBackground) << "size " << size;
    }
}

// ---------------------------------------------------------------------------
// Drawing onto the surface image one pixel to the left.

TEST(DrawShiftedLeft, DropsColumnZeroCutsTheRestAndLeavesUnreachedPixels)
{
    // Each pixel's red and green hold its own x and y, so a copy shows which source pixel landed
    // where.
    SurfaceBitmap generated(4, 3, Grey(0));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            generated.set(x, y, Rgb(x, y, 7));
    struct Case {
        const char *what;
        int width, height;
    };
    for (const Case &c : {Case{"wider image: its last column is not reached", 4, 2},
                          Case{"narrower image: the generated last column is cut off", 2, 4}}) {
        const std::uint32_t untouched = PackPixel(Grey(99));
        // The row is one pixel wider than the image width, and that padding pixel has to keep its
        // fill.
        const int stride = c.width + 1; // a padded row must not be written past the width
        // The image is filled with grey 99 beforehand, so any pixel the drawing never writes stays
        // grey 99.
        std::vector<std::uint32_t> image(static_cast<size_t>(stride * c.height), untouched);
        DrawShiftedLeft(generated, {image.data(), c.width, c.height, stride});
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < stride; ++x) {
                // Image pixel x takes generated pixel x + 1 and is reached only within the image
                // width and the generated bitmap. In the 4 x 2 case, x = 3 would need column 4,
                // which does not exist, so it keeps grey 99. In the 2 x 4 case, row 3 has no
                // source row.
                const bool reached = x < c.width && x + 1 < generated.width && y < generated.height;
                const RGBTriple expected = reached ? generated.at(x + 1, y) : Grey(99);
                EXPECT_EQ(UnpackPixel(image[y * stride + x]), expected) << c.what << " at " << x << ", " << y;
            }
    }
}

// ---------------------------------------------------------------------------
// Pointer mappings.

// A pointer position in an image `height` pixels high and what it picks.
template <class Picked> struct Pick {
    // The image height sets the geometry: height 106 puts the centre at (53, 53) with r = 53, and
    // height 100 gives r = 50.
    const char *what;
    int x, y, height;
    Picked expected;
};

TEST(WheelPointToHueSaturation, EdgeCasesAndRounding)
{
    // For the distance-5 case the centre of a 100 pixel image is (50, 50). The point (53, 46) lies
    // 3 right and 4 up, so MulDiv(5, 255, 50) = 25.5 rounds to 26.
    const Pick<HueSaturation> cases[] = {
        {"centre: atan2(0, 0) = 0 gives hue 90, saturation 0", 53, 53, 106, {90, 0}},
        {"straight up on the rim: 360 (float pi is above pi)", 53, 0, 106, {360, 255}},
        {"straight up outside the rim", 53, -40, 106, {360, 255}},
        {"right", 106, 53, 106, {90, 255}},
        {"bottom", 53, 106, 106, {180, 255}},
        {"left", 0, 53, 106, {270, 255}},
        {"far outside keeps full saturation at the angle", 300, 53, 106, {90, 255}},
        {"inside: MulDiv(20, 255, 53) = 96", 73, 53, 106, {90, 96}},
        {"MulDiv rounds 76.5 away from zero", 65, 50, 100, {90, 77}},
        {"distance sqrt(3^2 + 4^2) = 5: MulDiv(5, 255, 50) rounds 25.5 up", 53, 46, 100, {37, 26}},
        {"upper left diagonal: distance Round(28.28) = 28", 33, 33, 106, {315, 135}},
        {"2 pixels high: r = 1", 0, 0, 2, {315, 255}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WheelPointToHueSaturation(c.x, c.y, c.height), c.expected) << c.what;
}

TEST(SVSquarePointToSaturationValue, FollowsThePointerWithoutClamping)
{
    // Saturation is Round(x * 255 / height) and value is 255 - Round(y * 255 / height), with no
    // clamping. At (-10, 50) that gives -24.06 → -24 and 255 - Round(120.28) = 135. At (120, 120)
    // it gives 289 and 255 - 289 = -34.
    const Pick<SaturationValue> cases[] = {
        {"top left", 0, 0, 106, {0, 255}},
        {"bottom right at the height", 106, 106, 106, {255, 0}},
        {"left of the square: saturation below 0", -10, 50, 106, {-24, 135}},
        {"below and right: both out of range", 120, 120, 106, {289, -34}},
        {"halves go to even: 2.5 -> 2", 1, 1, 102, {2, 253}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SVSquarePointToSaturationValue(c.x, c.y, c.height), c.expected) << c.what;
}

TEST(HSVRectPointToHSV, InsideTheSquarePicksOutsideNothing)
{
    // Any point outside [0, height) on either axis picks nothing, so only the left
    // height-by-height square of a wider image picks. With t = y / 105, the upper half has S =
    // Round(t * 510) at V 255: y 52 gives 252.57 → 253. In the lower half, y 80 gives V 255 -
    // Round(133.57) = 121.
    const Pick<std::optional<HueSaturationValue>> cases[] = {
        {"top left: white", 0, 0, 106, HueSaturationValue{0, 0, 255}},
        {"bottom right", 105, 105, 106, HueSaturationValue{360, 255, 0}},
        {"upper half: t = 0.2", 35, 21, 106, HueSaturationValue{120, 102, 255}},
        {"just above the middle: t = 52/105", 35, 52, 106, HueSaturationValue{120, 253, 255}},
        {"lower half: t = 80/105", 70, 80, 106, HueSaturationValue{240, 255, 121}},
        {"left of the image", -1, 5, 106, std::nullopt},
        {"above the image", 5, -1, 106, std::nullopt},
        {"at the height, right", 106, 5, 106, std::nullopt},
        {"at the height, below", 5, 106, 106, std::nullopt},
        {"inside a wider image but right of the square", 150, 5, 106, std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(HSVRectPointToHSV(c.x, c.y, c.height), c.expected) << c.what;
}

} // namespace
} // namespace tintorello
