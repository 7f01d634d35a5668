// Colour-space conversions, hexadecimal text and the colour identifiers, against
// known values and the edges where rounding or division by zero could slip.

#include "model/colour.h"
#include "model/quoted_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tintorello {
namespace {

// Splits a TColor into an RGB through redOf, greenOf and blueOf, so a result can be compared with
// a braced expectation such as {255, 128, 0} one channel at a time.
RGB channelsOf(TColor c)
{
    return {redOf(c), greenOf(c), blueOf(c)};
}

// The same comparison form for an RGBTriple, read from its named fields. This lets MakeRGBTriple
// and HSVToRGBTriple results be checked against plain channel triples.
RGB channelsOf(RGBTriple t)
{
    return {t.rgbtRed, t.rgbtGreen, t.rgbtBlue};
}

// Joins the channels with commas for SCOPED_TRACE, so a failing case names its colour; for
// example, {255, 128, 0} gives "255,128,0".
std::string describe(RGB c)
{
    return std::to_string(c.R) + "," + std::to_string(c.G) + "," + std::to_string(c.B);
}

// Only an exact half goes to the even neighbour: 2.5 gives 2 and 1.5 gives 2, while 2.4999 and
// 2.5001 round to the nearest value. Negative halves are handled the same way, so -1.5 gives -2.
// The case 359.76 gives 360, which is the same rounding the HSV notation relies on for the hue of
// (255, 0, 1).
TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour)
{
    const struct {
        double x;
        int expected;
    } cases[] = {{0.5, 0},  {1.5, 2},   {2.5, 2},    {127.5, 128}, {76.5, 76},
                 {-0.5, 0}, {-1.5, -2}, {2.4999, 2}, {2.5001, 3},  {359.76, 360}};
    // The input is streamed after the expectation so that a failure names the value that rounded
    // wrongly.
    for (const auto &c : cases)
        EXPECT_EQ(RoundHalfEven(c.x), c.expected) << c.x;
}

// MakeRGBTriple lays its bytes out blue, green, red in memory. Each argument keeps only its low
// byte.
TEST(MakeRGBTriple, StoresBlueFirstAndKeepsTheLowByte)
{
    const RGBTriple t = MakeRGBTriple(1, 2, 3);
    // The bytes are read straight from the object, so this checks the memory order, not just the
    // named fields.
    const auto *bytes = reinterpret_cast<const std::uint8_t *>(&t);
    EXPECT_EQ(bytes[0], 3);
    EXPECT_EQ(bytes[1], 2);
    EXPECT_EQ(bytes[2], 1);
    // The low byte of each argument is kept: 261 is 256 + 5 and gives 5, -1 gives 255, and 300 is
    // 256 + 44 and gives 44.
    EXPECT_EQ(channelsOf(MakeRGBTriple(261, -1, 300)), (RGB{5, 255, 44}));
}

// There is one case at the middle of each 60-degree sector at full S and V, and there the
// in-between channel comes out as 128. Hue 360 matches hue 0. Hue 361 gives black rather than an
// error. With S at 0 the result is a grey of V whatever the hue, even 400.
TEST(HSVToRGBTriple, KnownValuesInEverySector)
{
    const struct {
        int H, S, V;
        RGB expected;
    } cases[] = {
        {30, 255, 255, {255, 128, 0}},  {90, 255, 255, {128, 255, 0}},  {150, 255, 255, {0, 255, 128}},
        {210, 255, 255, {0, 128, 255}}, {270, 255, 255, {128, 0, 255}}, {330, 255, 255, {255, 0, 128}},
        {200, 128, 100, {50, 84, 100}}, {359, 255, 255, {255, 0, 5}},   {360, 255, 255, {255, 0, 0}},
        {0, 255, 255, {255, 0, 0}},     {361, 255, 255, {0, 0, 0}},     {400, 0, 77, {77, 77, 77}},
        {123, 0, 200, {200, 200, 200}}, {0, 0, 0, {0, 0, 0}},
    };
    for (const auto &c : cases) {
        // The trace names the H, S, V input, since the expected triple alone does not identify the
        // case.
        SCOPED_TRACE(std::to_string(c.H) + "," + std::to_string(c.S) + "," + std::to_string(c.V));
        EXPECT_EQ(channelsOf(HSVToRGBTriple(c.H, c.S, c.V)), c.expected);
    }
}

// This sweeps S and V from 0 to 255 in steps of 15, which is 18 values each and 324 pairs. At
// every pair, hue 360 must give exactly the triple of hue 0.
TEST(HSVToRGBTriple, HueOf360IsHueZero)
{
    for (int s = 0; s <= 255; s += 15)
        for (int v = 0; v <= 255; v += 15)
            EXPECT_EQ(HSVToRGBTriple(360, s, v), HSVToRGBTriple(0, s, v)) << s << "," << v;
}

// RGBToHSV returns unrounded doubles: H in degrees, S and V on 0..255, with V equal to the largest
// channel. For (220, 20, 60), red is the largest and 20 the smallest, so H = 60 × (20 − 60) / 200
// = −12, which wraps to 348, and S = 200 / 220 × 255. When channels tie for the largest, the tie
// cases show which channel's sector formula is used.
TEST(RGBToHSV, KnownValuesAndTies)
{
    const struct {
        RGB rgb;
        double H, S, V;
    } cases[] = {
        {{255, 128, 0}, 128 * 60 / 255.0, 255, 255},
        {{220, 20, 60}, 348, 200 / 220.0 * 255, 220},
        {{255, 0, 1}, 360 - 60 / 255.0, 255, 255}, // just below 360, so it rounds up to 360
        {{128, 128, 128}, 0, 0, 128},
        {{0, 0, 0}, 0, 0, 0},
        {{255, 255, 0}, 60, 255, 255},  // red wins a tie with green
        {{255, 0, 255}, 300, 255, 255}, // red wins a tie with blue
        {{0, 255, 255}, 180, 255, 255}, // green wins a tie with blue
        {{0, 0, 255}, 240, 255, 255},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(describe(c.rgb));
        const HSV hsv = RGBToHSV(c.rgb.R, c.rgb.G, c.rgb.B);
        // H and S come out of divisions, so they are compared within 1e-9. V is only the largest
        // channel, so it must match exactly.
        EXPECT_NEAR(hsv.H, c.H, 1e-9);
        EXPECT_NEAR(hsv.S, c.S, 1e-9);
        EXPECT_DOUBLE_EQ(hsv.V, c.V);
    }
}

// HSVToRGB gives an optional, and a coloured result is rounded half to even; at hue 30 the middle
// channel is 127.5 and goes to 128. When S is 0, V is truncated instead, so 200.7 and 200.9 both
// give 200. For such a grey the hue is not checked, so hue 400 still reads.
TEST(HSVToRGB, RoundsExceptInTheGreyCaseWhichTruncates)
{
    const struct {
        double H, S, V;
        RGB expected;
    } cases[] = {
        {30, 255, 255, {255, 128, 0}}, // t = 127.5
        {330, 255, 255, {255, 0, 128}},  {360, 255, 255, {255, 0, 0}},   {0, 0, 200.7, {200, 200, 200}},
        {0, 0, 200.9, {200, 200, 200}},  {400, 0, 100, {100, 100, 100}}, // no hue check for greys
        {359.99, 255, 255, {255, 0, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.H) + "," + std::to_string(c.S) + "," + std::to_string(c.V));
        const auto rgb = HSVToRGB(c.H, c.S, c.V);
        // The assertion ends the case before *rgb is dereferenced, so an empty optional cannot be
        // read.
        ASSERT_TRUE(rgb.has_value());
        EXPECT_EQ(*rgb, c.expected);
    }
}

// A hue is accepted only when it lies above −60 and at or below 360. So 360.5 is refused while 360
// reads, and −60 is refused while −59.9 reads.
TEST(HSVToRGB, NoResultForAHueAbove360OrAtOrBelowMinus60)
{
    for (double hue : {360.5, 361.0, 419.0, 1000.0, -60.0, -61.0, -500.0})
        EXPECT_FALSE(HSVToRGB(hue, 255, 255).has_value()) << hue;
    EXPECT_TRUE(HSVToRGB(-59.9, 255, 255).has_value());
}

// ColorToHSL gives H, S and L all on 0..1. For (220, 20, 60), L = 240 / 510 = 120 / 255, which is
// below a half, so S = 200 / 240. For (255, 200, 200), L = 455 / 510 is above a half, so S = 55 /
// (510 − 455) = 1.
TEST(ColorToHSL, KnownValues)
{
    const struct {
        RGB rgb;
        double H, S, L;
    } cases[] = {
        {{255, 128, 0}, (128 / 255.0) / 6, 1, 0.5},
        {{220, 20, 60}, 1 - (40 / 200.0) / 6, 200 / 240.0, 120 / 255.0},
        {{255, 200, 200}, 0, 1, 455 / 510.0}, // lighter than half: the 2 - (max + min) formula
        {{0, 255, 255}, 0.5, 1, 0.5},
        {{128, 128, 128}, 0, 0, 128 / 255.0},
        {{0, 0, 0}, 0, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(describe(c.rgb));
        // The colour goes through RGBToColor first, so the packing into a TColor is exercised
        // together with the conversion.
        const HSL hsl = ColorToHSL(RGBToColor(c.rgb.R, c.rgb.G, c.rgb.B));
        EXPECT_NEAR(hsl.H, c.H, 1e-9);
        EXPECT_NEAR(hsl.S, c.S, 1e-9);
        EXPECT_NEAR(hsl.L, c.L, 1e-9);
    }
}

// HSLToColor is the inverse and rounds half to even; the grey at L 0.5 is 127.5 and becomes 128.
// The case (348/360, 0.83, 0.47) gives 219, not 220, because the rounded HSL figures do not lead
// back exactly to crimson.
TEST(HSLToColor, KnownValues)
{
    const struct {
        double H, S, L;
        RGB expected;
    } cases[] = {
        {0.5, 1, 0.5, {0, 255, 255}},  {30 / 360.0, 1, 0.5, {255, 128, 0}}, {348 / 360.0, 0.83, 0.47, {219, 20, 60}},
        {0, 1, 0.75, {255, 128, 128}}, {0.7, 0, 0.5, {128, 128, 128}}, // 127.5 goes to the even 128
        {0, 0, 1, {255, 255, 255}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.H) + "," + std::to_string(c.S) + "," + std::to_string(c.L));
        EXPECT_EQ(channelsOf(HSLToColor(c.H, c.S, c.L)), c.expected);
    }
}

// Each CMY component is 255 minus its channel, so 128 becomes 127.
TEST(RGBToCMY, IsTheComplement)
{
    EXPECT_EQ(RGBToCMY(255, 128, 0), (CMY{0, 127, 255}));
    EXPECT_EQ(RGBToCMY(0, 0, 0), (CMY{255, 255, 255}));
}

// The results are whole percentages. K = 100 × (1 − max / 255), so grey 128 gives 49.8, which
// rounds to 50. For (220, 20, 60), K is 13.7, rounded to 14, and M = 200 / 220 ≈ 91%. Black gives
// K 100 with C, M and Y all 0. For (200, 199, 200), M is exactly 0.5 and goes to the even 0; for
// (200, 197, 200), M is 1.5 and goes to 2.
TEST(RGBToCMYK, KnownValuesHalvesAndBlack)
{
    const struct {
        RGB rgb;
        CMYK expected;
    } cases[] = {
        {{255, 128, 0}, {0, 50, 100, 0}}, {{220, 20, 60}, {0, 91, 73, 14}}, {{128, 128, 128}, {0, 0, 0, 50}},
        {{0, 0, 0}, {0, 0, 0, 100}},      {{255, 255, 255}, {0, 0, 0, 0}},  {{200, 199, 200}, {0, 0, 0, 22}},
        {{200, 197, 200}, {0, 2, 0, 22}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(describe(c.rgb));
        EXPECT_EQ(RGBToCMYK(c.rgb.R, c.rgb.G, c.rgb.B), c.expected);
    }
}

TEST(ContrastColor, WhiteOnDarkBlackOnLight)
{
    // Packed white: all three channels at 255 and the top byte clear.
    const TColor white = 0xFFFFFF;
    const struct {
        TColor colour;
        TColor expected;
    } cases[] = {
        {RGBToColor(128, 128, 128), white},
        {RGBToColor(129, 129, 129), 0},
        {RGBToColor(255, 0, 0), white},
        {RGBToColor(0, 0, 255), white},
        {RGBToColor(255, 128, 0), 0},
        {RGBToColor(0, 0, 0), white},
        {0x80FFFFFF, 0}, // only the low 24 bits are the colour
    };
    // The colour is streamed in hex so the top byte of a failing case can be seen.
    for (const auto &c : cases)
        EXPECT_EQ(ContrastColor(c.colour), c.expected) << std::hex << c.colour;
}

// 255 − c is taken per channel; 0xFF000000 has all three channels at zero, so it becomes white
// with the top byte gone.
TEST(InvertColor, InvertsEachChannelAndClearsTheTopByte)
{
    EXPECT_EQ(InvertColor(RGBToColor(255, 128, 0)), RGBToColor(0, 127, 255));
    EXPECT_EQ(InvertColor(0xFF000000), 0xFFFFFFu);
}

// The 5, 6 and 5 bit fields are shifted up with zeros below them. So 31 gives 248 and 63 gives
// 252. In 0xFC00 only the top green bit is set, which is 32 and shifts to 128.
TEST(RGB565ToColor, FillsTheLowBitsWithZeros)
{
    const struct {
        std::uint16_t v;
        RGB expected;
    } cases[] = {
        {0xFFFF, {248, 252, 248}}, {0xF800, {248, 0, 0}},   {0x07E0, {0, 252, 0}},
        {0x001F, {0, 0, 248}},     {0xFC00, {248, 128, 0}}, {0x0000, {0, 0, 0}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(channelsOf(RGB565ToColor(c.v)), c.expected) << std::hex << c.v;
}

// ToHex2 writes at least two uppercase digits and never cuts any off, so 256 gives "100".
// ColorToHTMLHex writes red first, although red is the low byte of the TColor: 0x0080FF gives
// "#FF8000".
TEST(HexText, ToHex2AndHTMLHex)
{
    EXPECT_EQ(ToHex2(0), "00");
    EXPECT_EQ(ToHex2(5), "05");
    EXPECT_EQ(ToHex2(171), "AB");
    EXPECT_EQ(ToHex2(256), "100");
    EXPECT_EQ(ToHex2(0xABCDE), "ABCDE");
    EXPECT_EQ(ColorToHTMLHex(0x0080FF), "#FF8000");
    EXPECT_EQ(ColorToHTMLHex(RGBToColor(1, 2, 3)), "#010203");
}

struct IntegerCase {
    std::string_view text;
    // The field holds the expected value, or no value when the text should fail to read.
    std::optional<std::int32_t> expected; // nothing: the text fails
};

// The reader is passed as a function pointer, so StrToInt and HexTextToInt share one table form. A
// failure must give exactly the reason built from the input with its controls escaped.
void expectIntegers(Result<std::int32_t> (*read)(std::string_view), const std::vector<IntegerCase> &cases)
{
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << '"');
        const auto value = read(c.text);
        if (c.expected) {
            // The reason is streamed only when a value was expected, so an unexpected failure
            // shows why it failed.
            ASSERT_TRUE(value) << value.error();
            EXPECT_EQ(*value, *c.expected);
        } else {
            ASSERT_FALSE(value);
            EXPECT_EQ(value.error(), "'" + EscapeControls(c.text) + "' is not a valid integer value");
        }
    }
}

// The syntax allows leading spaces (but not a tab), then an optional sign, then decimal digits, or
// hex digits after $, x, X, 0x or 0X; trailing text is not allowed. Decimal is limited to the
// int32 range. Hex takes any 32-bit pattern, so $80000000 is INT_MIN and $FFFFFFFF is −1. Leading
// zeros do not count against that limit, while $100000000, with nine significant digits, fails.
TEST(StrToInt, OneSyntaxForDecimalAndHexadecimal)
{
    expectIntegers(StrToInt, {
                                 {"80", 80},
                                 {"   12", 12},
                                 {"+7", 7},
                                 {"-1", -1},
                                 {"007", 7},
                                 {"$FF", 255},
                                 {"$ff", 255},
                                 {"-$FF", -255},
                                 {"x1f", 31},
                                 {"X1F", 31},
                                 {"0x80", 128},
                                 {"0X80", 128},
                                 {"-0x10", -16},
                                 {"2147483647", INT_MAX},
                                 {"-2147483648", INT_MIN},
                                 {"$7FFFFFFF", INT_MAX},
                                 {"$80000000", INT_MIN},
                                 {"$FFFFFFFF", -1},
                                 {"$000000000001", 1},
                                 {"", std::nullopt},
                                 {"   ", std::nullopt},
                                 {"-", std::nullopt},
                                 {"$", std::nullopt},
                                 {"0x", std::nullopt},
                                 {"12 ", std::nullopt},
                                 {"\t12", std::nullopt},
                                 {"1a", std::nullopt},
                                 {"1,5", std::nullopt},
                                 {"--1", std::nullopt},
                                 {"+-1", std::nullopt},
                                 {"- 1", std::nullopt},
                                 {"$-1", std::nullopt},
                                 {"$0x80", std::nullopt},
                                 {"0x$80", std::nullopt},
                                 {"2147483648", std::nullopt},
                                 {"-2147483649", std::nullopt},
                                 {"$100000000", std::nullopt},
                                 {"99999999999999999999", std::nullopt},
                             });
}

// The text is read as if a $ stood in front of it, so no prefix, sign or space is allowed.
// FFFFFFFF wraps to −1, and nine digits fail.
TEST(HexTextToInt, ReadsTheTextAfterAnImpliedDollar)
{
    expectIntegers(HexTextToInt, {
                                     {"80", 128},
                                     {"ff", 255},
                                     {"F", 15},
                                     {"FFFFFFFF", -1},
                                     {"", std::nullopt},
                                     {"0x80", std::nullopt},
                                     {" F", std::nullopt},
                                     {"F ", std::nullopt},
                                     {"-1", std::nullopt},
                                     {"$F", std::nullopt},
                                     {"#F", std::nullopt},
                                     {"100000000", std::nullopt},
                                 });
}

// The first two characters are dropped whatever they are, the rest is read as hex, and the low 16
// bits are kept. So "#FC00" leaves "C00", giving 0x0C00; "FC00" leaves "00"; and 0x1FFFF becomes
// 0xFFFF.
TEST(ParseRGB565Text, DropsTwoCharactersAndKeepsSixteenBits)
{
    const struct {
        std::string_view text;
        std::uint16_t expected;
    } cases[] = {
        {"0xFC00", 0xFC00},
        {"#FC00", 0x0C00},
        {"0x1FFFF", 0xFFFF},
        {"FC00", 0x0000},
        {"0xfc00", 0xFC00},
        {"中文FC00", 0xFC00}, // characters, not bytes
        // A byte that begins no well-formed sequence is one character (octal escapes).
        {"\200xFC00", 0xFC00},
        {"\344\270FC00", 0xFC00},
    };
    for (const auto &c : cases) {
        // The trace shows the raw text, so a case whose prefix holds stray bytes can still be told
        // apart from the others.
        SCOPED_TRACE(c.text);
        const auto value = ParseRGB565Text(c.text);
        ASSERT_TRUE(value) << value.error();
        EXPECT_EQ(*value, c.expected);
    }
}

// With two characters or fewer, nothing is left to read, and the fixed reason text is given. This
// holds when both characters are multibyte, as in "中文" and "é1". Bad digits, a trailing space or
// nine digits after the prefix fail as well.
TEST(ParseRGB565Text, FailsOnTwoCharactersOrFewerAndOnBadDigits)
{
    for (std::string_view text : {"", "0", "0x", "中文", "é1"}) {
        const auto value = ParseRGB565Text(text);
        ASSERT_FALSE(value) << text;
        EXPECT_EQ(value.error(), "十六进制字符串格式无效");
    }
    for (std::string_view text : {"0xZZ", "0x12 ", "0x123456789"})
        EXPECT_FALSE(ParseRGB565Text(text)) << text;
}

// The whole table is checked in both directions, so each name and value must map one to one.
TEST(ColourIdents, EveryNameWithItsValue)
{
    const struct {
        std::string_view name;
        std::uint32_t value;
    } idents[] = {
        {"clBlack", 0x000000},
        {"clMaroon", 0x000080},
        {"clGreen", 0x008000},
        {"clOlive", 0x008080},
        {"clNavy", 0x800000},
        {"clPurple", 0x800080},
        {"clTeal", 0x808000},
        {"clGray", 0x808080},
        {"clSilver", 0xC0C0C0},
        {"clRed", 0x0000FF},
        {"clLime", 0x00FF00},
        {"clYellow", 0x00FFFF},
        {"clBlue", 0xFF0000},
        {"clFuchsia", 0xFF00FF},
        {"clAqua", 0xFFFF00},
        {"clWhite", 0xFFFFFF},
        {"clMoneyGreen", 0xC0DCC0},
        {"clSkyBlue", 0xF0CAA6},
        {"clCream", 0xF0FBFF},
        {"clMedGray", 0xA4A0A0},
        {"clActiveBorder", 0xFF00000A},
        {"clActiveCaption", 0xFF000002},
        {"clAppWorkSpace", 0xFF00000C},
        {"clBackground", 0xFF000001},
        {"clBtnFace", 0xFF00000F},
        {"clBtnHighlight", 0xFF000014},
        {"clBtnShadow", 0xFF000010},
        {"clBtnText", 0xFF000012},
        {"clCaptionText", 0xFF000009},
        {"clDefault", 0x20000000},
        {"clGradientActiveCaption", 0xFF00001B},
        {"clGradientInactiveCaption", 0xFF00001C},
        {"clGrayText", 0xFF000011},
        {"clHighlight", 0xFF00000D},
        {"clHighlightText", 0xFF00000E},
        {"clHotLight", 0xFF00001A},
        {"clInactiveBorder", 0xFF00000B},
        {"clInactiveCaption", 0xFF000003},
        {"clInactiveCaptionText", 0xFF000013},
        {"clInfoBk", 0xFF000018},
        {"clInfoText", 0xFF000017},
        {"clMenu", 0xFF000004},
        {"clMenuBar", 0xFF00001E},
        {"clMenuHighlight", 0xFF00001D},
        {"clMenuText", 0xFF000007},
        {"clNone", 0x1FFFFFFF},
        {"clScrollBar", 0xFF000000},
        {"cl3DDkShadow", 0xFF000015},
        {"cl3DLight", 0xFF000016},
        {"clWindow", 0xFF000005},
        {"clWindowFrame", 0xFF000006},
        {"clWindowText", 0xFF000008},
    };
    for (const auto &ident : idents) {
        SCOPED_TRACE(ident.name);
        EXPECT_EQ(ColorToIdent(ident.value), ident.name);
        EXPECT_EQ(IdentToColor(ident.name), ident.value);
    }
}

// Matching ignores ASCII case, but nothing more: a trailing space, an extra letter or a truncated
// name gives no entry. A value that is missing from the table, such as 0xFF00001F, has no name.
TEST(ColourIdents, ReadingIgnoresAsciiCaseAndUnknownsHaveNoEntry)
{
    EXPECT_EQ(IdentToColor("CLRED"), 0x0000FFu);
    EXPECT_EQ(IdentToColor("clwindowtext"), 0xFF000008u);
    EXPECT_EQ(IdentToColor("Cl3dLiGhT"), 0xFF000016u);
    for (std::string_view name : {"", "Red", "clRed ", "clRedd", "clRe"})
        EXPECT_FALSE(IdentToColor(name).has_value()) << name;
    EXPECT_FALSE(ColorToIdent(0x123456).has_value());
    EXPECT_FALSE(ColorToIdent(0xFF00001F).has_value());
}

} // namespace
} // namespace tintorello
