// The fifteen notations both ways: reference texts for formatting, the readers'
// leniencies and failures, and round trips for the notations that read back exactly.

#include "model/notation.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace tintorello {
namespace {

constexpr TColor kOrange = 0x0080FF;  // R 255, G 128, B 0
constexpr TColor kCrimson = 0x3C14DC; // R 220, G 20, B 60

// Wraps NotationFromIndex, which, as the captions test shows, returns None for −1 and for
// kNotationCount.
NotationIndex notation(int index)
{
    return NotationFromIndex(index);
}

RGB channelsOf(TColor c)
{
    return {redOf(c), greenOf(c), blueOf(c)};
}

// Every index from 0 below kNotationCount maps to the enumerator of the same value, in the caption
// order listed. None has an empty caption.
TEST(Notation, CaptionsInIndexOrder)
{
    const std::string_view captions[kNotationCount] = {
        "HTML Hex",  "Delphi Hex", "VB Hex",    "C++ Hex",   "RGB 值",       "RGB 百分比值",     "HSL",
        "HSV (HSB)", "CMY",        "CMYK",      "Photoshop", "Powerbuilder", "Android 透明背景", "CSS RGBA",
        "RGB565",    "CSS hsl()",  "CSS hwb()", "CSS lab()", "CSS lch()",    "CSS oklab()",      "CSS oklch()",
    };
    for (int i = 0; i < kNotationCount; ++i) {
        EXPECT_EQ(static_cast<int>(notation(i)), i);
        EXPECT_EQ(NotationCaption(notation(i)), captions[i]);
    }
    EXPECT_EQ(NotationCaption(NotationIndex::None), "");
    EXPECT_EQ(notation(-1), NotationIndex::None);
    EXPECT_EQ(notation(kNotationCount), NotationIndex::None);
}

// The notation is stored as a plain index, so the tables stay short. Upper and lower hold the
// expected texts for the two settings of the case flag.
struct FormatCase {
    int notation;
    TColor colour;
    int alpha;
    std::string_view upper;
    std::string_view lower;
};

// Only Delphi, C++, Android and CSS RGBA write an alpha. Delphi and C++ put it above the byte
// order of the TColor ($80 then 00 80 FF); Android puts it before the red first channels; CSS RGBA
// puts it after them. Powerbuilder is the TColor in decimal, so 0x0080FF is 33023. For RGB565,
// crimson gives 27 << 11 | 5 << 5 | 7, which is 0xD8A7. Lower case changes only hex digits and the
// VB prefix.
TEST(FormatColorCode, EveryNotationInUpperAndLowerCase)
{
    const FormatCase cases[] = {
        {0, kOrange, 128, "#FF8000", "#ff8000"},
        {1, kOrange, 128, "$800080FF", "$800080ff"},
        {2, kOrange, 128, "&H0080FF", "&h0080ff"},
        {3, kOrange, 128, "0x800080FF", "0x800080ff"},
        {4, kOrange, 128, "255,128,0", "255,128,0"},
        {5, kOrange, 128, "100,50,0", "100,50,0"},
        {6, kOrange, 128, "30, 100%, 50%", "30, 100%, 50%"},
        {7, kOrange, 128, "30,255,255", "30,255,255"},
        {8, kOrange, 128, "0,127,255", "0,127,255"},
        {9, kOrange, 128, "0,50,100,0", "0,50,100,0"},
        {10, kOrange, 128, "FF8000", "ff8000"},
        {11, kOrange, 128, "33023", "33023"},
        {12, kOrange, 128, "#80FF8000", "#80ff8000"},
        {13, kOrange, 128, "#FF800080", "#ff800080"},
        {14, kOrange, 128, "0xFC00", "0xfc00"},

        {0, kCrimson, 64, "#DC143C", "#dc143c"},
        {1, kCrimson, 64, "$403C14DC", "$403c14dc"},
        {2, kCrimson, 64, "&H3C14DC", "&h3c14dc"},
        {3, kCrimson, 64, "0x403C14DC", "0x403c14dc"},
        {4, kCrimson, 64, "220,20,60", "220,20,60"},
        {5, kCrimson, 64, "86,8,24", "86,8,24"},
        {6, kCrimson, 64, "348, 83%, 47%", "348, 83%, 47%"},
        {7, kCrimson, 64, "348,232,220", "348,232,220"},
        {8, kCrimson, 64, "35,235,195", "35,235,195"},
        {9, kCrimson, 64, "0,91,73,14", "0,91,73,14"},
        {10, kCrimson, 64, "DC143C", "dc143c"},
        {11, kCrimson, 64, "3937500", "3937500"},
        {12, kCrimson, 64, "#40DC143C", "#40dc143c"},
        {13, kCrimson, 64, "#DC143C40", "#dc143c40"},
        {14, kCrimson, 64, "0xD8A7", "0xd8a7"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(NotationCaption(notation(c.notation))) + " " + std::string(c.upper));
        EXPECT_EQ(FormatColorCode(c.colour, notation(c.notation), c.alpha, true), c.upper);
        EXPECT_EQ(FormatColorCode(c.colour, notation(c.notation), c.alpha, false), c.lower);
    }
}

// Black with alpha 0 shows how each notation writes zero. CMY gives 255s and CMYK gives K 100. The
// CSS functions write "/ 0" because the alpha is below 255.
TEST(FormatColorCode, BlackWithAlphaZero)
{
    const std::string_view expected[kNotationCount] = {
        "#000000",
        "$00000000",
        "&H000000",
        "0x00000000",
        "0,0,0",
        "0,0,0",
        "0, 0%, 0%",
        "0,0,0",
        "255,255,255",
        "0,0,0,100",
        "000000",
        "0",
        "#00000000",
        "#00000000",
        "0x0000",
        "hsl(0 0% 0% / 0)",
        "hwb(0 0% 100% / 0)",
        "lab(0 0 0 / 0)",
        "lch(0 0 0 / 0)",
        "oklab(0 0 0 / 0)",
        "oklch(0 0 0 / 0)",
    };
    for (int i = 0; i < kNotationCount; ++i)
        EXPECT_EQ(FormatColorCode(0, notation(i), 0, true), expected[i]) << i;
}

TEST(FormatColorCode, EdgesOfTheScales)
{
    const FormatCase cases[] = {
        {6, 0xFFFFFF, 255, "0, 0%, 100%", "0, 0%, 100%"},
        {7, 0xFFFFFF, 255, "0,0,255", "0,0,255"},
        {7, RGBToColor(255, 0, 1), 255, "360,255,255", "360,255,255"}, // hue 359.76 rounds to 360
        {1, kOrange, 5, "$050080FF", "$050080ff"},                     // alpha always two digits
        {9, RGBToColor(200, 199, 200), 255, "0,0,0,22", "0,0,0,22"},   // M 0.5 rounds to 0
        {9, RGBToColor(200, 197, 200), 255, "0,2,0,22", "0,2,0,22"},   // M 1.5 rounds to 2
        {14, 0xFFFFFF, 255, "0xFFFF", "0xffff"},
        {14, RGBToColor(7, 3, 7), 255, "0x0000", "0x0000"}, // the dropped low bits
        {14, RGBToColor(8, 4, 8), 255, "0x0821", "0x0821"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.upper));
        EXPECT_EQ(FormatColorCode(c.colour, notation(c.notation), c.alpha, true), c.upper);
        EXPECT_EQ(FormatColorCode(c.colour, notation(c.notation), c.alpha, false), c.lower);
    }
}

// An index one past the last notation is handled like None and gives empty text.
TEST(FormatColorCode, NothingSelectedGivesEmptyText)
{
    EXPECT_EQ(FormatColorCode(kOrange, NotationIndex::None, 128, true), "");
    EXPECT_EQ(FormatColorCode(kOrange, static_cast<NotationIndex>(kNotationCount), 128, false), "");
}

struct ParseCase {
    int notation;
    std::string_view text;
    std::optional<RGB> expected; // nothing: the reading fails
    // The alpha defaults to none, so most cases expect a reading without an alpha.
    std::optional<int> alpha = std::nullopt;
};

// A failure must give a non-empty reason; a success must match both the channels and the alpha.
void expectReadings(std::initializer_list<ParseCase> cases)
{
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(NotationCaption(notation(c.notation))) + " \"" + std::string(c.text) + "\"");
        const auto code = ParseColorCode(c.text, notation(c.notation));
        if (!c.expected) {
            // The message is streamed only when the assertion fails, which means code holds a
            // value, so code->color can be read there.
            ASSERT_FALSE(code) << "read as " << std::hex << code->color;
            EXPECT_FALSE(code.error().empty());
            continue;
        }
        ASSERT_TRUE(code) << code.error();
        EXPECT_EQ(channelsOf(code->color), *c.expected);
        EXPECT_EQ(code->alpha, c.alpha);
    }
}

constexpr RGB kOrangeRGB{255, 128, 0};

// HTML Hex reads the last six characters and ignores what comes before them, so "#FF8000FF" reads
// 80 00 FF. A three-digit form or a trailing space fails. Delphi reads the last six digits in byte
// order and reports no alpha. Photoshop trims whitespace and reads the first six characters, so a
// leading # fails. Android and CSS RGBA need eight digits.
TEST(ParseColorCode, HexadecimalNotationsReadTheirTrailingDigits)
{
    expectReadings({
        {0, "#FF8000", kOrangeRGB},          {0, "FF8000", kOrangeRGB},
        {0, "#ff8000", kOrangeRGB},          {0, "colour: ff8000", kOrangeRGB},
        {0, "颜色FF8000", kOrangeRGB},       {0, "#FF8000FF", RGB{128, 0, 255}},
        {0, "#F80", std::nullopt},           {0, "#FF8000 ", std::nullopt},
        {0, "#FF80G0", std::nullopt},        {0, "", std::nullopt},
        {1, "$800080FF", kOrangeRGB},        {1, "$0080FF", kOrangeRGB},
        {1, "$FF0080FF", kOrangeRGB},        {1, "$000080FF", kOrangeRGB},
        {2, "&H0080FF", kOrangeRGB},         {2, "&h0080ff", kOrangeRGB},
        {3, "0x800080FF", kOrangeRGB},       {3, "0x0080FF", kOrangeRGB},
        {10, "FF8000", kOrangeRGB},          {10, " \tff8000 \n", kOrangeRGB},
        {10, "FF8000 and more", kOrangeRGB}, {10, "#FF8000", std::nullopt},
        {10, "FF80", std::nullopt},          {12, "#80FF8000", kOrangeRGB, 128},
        {12, "80FF8000", kOrangeRGB, 128},   {12, "#05FF8000", kOrangeRGB, 5},
        {12, "#FF8000", std::nullopt},       {13, "#FF800080", kOrangeRGB, 128},
        {13, "ff8000ff", kOrangeRGB, 255},   {13, "#FF8000", std::nullopt},
    });
}

// Text that is not valid UTF-8 still has one length: a byte that does not
// begin a well-formed sequence is one character, wherever it stands, so the
// trailing digits are found by the same count that measured the text.
// (Octal escapes, because a hexadecimal one would swallow the digits after it.)
TEST(ParseColorCode, StrayBytesCountAsOneCharacterEach)
{
    // "\200FF800" is six characters, so the last six include the stray byte and the reading fails.
    // In the same way, the last six of "#FF80\2000" include \200.
    expectReadings({
        {0, "\200AFF8000", kOrangeRGB},
        {0, "\200\200FF8000", kOrangeRGB},
        {0, "\200FF800", std::nullopt},
        {0, "#FF80\2000", std::nullopt},
        {1, "\200$800080FF", kOrangeRGB},
        {2, "\200&H0080FF", kOrangeRGB},
        {3, "\2000x800080FF", kOrangeRGB},
        {12, "\200#80FF8000", kOrangeRGB, 128},
        {13, "\200#FF800080", kOrangeRGB, 128},
    });
}

// Each field is trimmed of spaces and tabs and read with StrToInt, so $FF and 0x80 work. RGB
// values keep the low byte: 256 gives 0 and −1 gives 255. Percentages give value × 255 / 100,
// rounded half to even. HSL drops % signs anywhere in a field, so "1%00" reads as 100. CMY takes
// 255 minus the value and keeps the low byte: −2147483648 gives 0x800000FF, whose low byte is 255.
TEST(ParseColorCode, ListNotationsTrimEachField)
{
    expectReadings({
        {4, "255,128,0", kOrangeRGB},
        {4, " 255 , 128 ,\t0 ", kOrangeRGB},
        {4, "256,128,0", RGB{0, 128, 0}},
        {4, "-1,0,0", RGB{255, 0, 0}},
        {4, "$FF,0x80,0", kOrangeRGB},
        {4, "255,128", std::nullopt},
        {4, "255,128,0,7", std::nullopt},
        {4, "255;128;0", std::nullopt},
        {4, "255,,0", std::nullopt},
        {4, "255,1 28,0", std::nullopt},
        {4, "2147483648,0,0", std::nullopt},
        {5, "100,50,0", kOrangeRGB},           // 127.5 goes to 128
        {5, "30,30,30", RGB{76, 76, 76}},      // 76.5 goes to 76
        {5, "2147483647,0,0", RGB{100, 0, 0}}, // the product is exact; only the channel wraps
        {6, "30, 100%, 50%", kOrangeRGB},
        {6, "30,100,50", kOrangeRGB},
        {6, "30,1%00,50", kOrangeRGB},
        {6, "348, 83%, 47%", RGB{219, 20, 60}},
        {6, "30, 100%", std::nullopt},
        {7, "30,255,255", kOrangeRGB},
        {7, "360,255,255", RGB{255, 0, 0}},
        {7, "0,0,200", RGB{200, 200, 200}},
        {8, "0,127,255", kOrangeRGB},
        {8, "256,0,0", RGB{255, 255, 255}},
        {8, "-2147483648,0,0", RGB{255, 255, 255}},
        {9, "0,50,100,0", RGB{255, 127, 0}}, // 254.99... x 0.5 lies just below 127.5
        {9, "0,0,0,100", RGB{0, 0, 0}},
        {9, "0,0,0,0", RGB{255, 255, 255}},
        {9, "0,50,100", std::nullopt},
    });
}

TEST(ParseColorCode, HSVHueOutsideTheWheelFails)
{
    // Beyond 360 or at -60 no sector matches, so no colour would result.
    expectReadings({
        {7, "361,255,255", std::nullopt},
        {7, "420,255,255", std::nullopt},
        {7, "-60,255,255", std::nullopt},
        {7, "400,0,100", std::nullopt},
    });
    // The reason gives the accepted range as whole degrees.
    EXPECT_EQ(ParseColorCode("361,255,255", NotationIndex::HSV).error(), "hue 361 is not within -59..360");
}

// Powerbuilder reads with StrToInt, so $FF works and spaces are trimmed, but trailing text fails.
// RGB565 drops two characters first, so "FC00" reads as black. It gives the fixed reason text when
// nothing is left to read.
TEST(ParseColorCode, PowerbuilderAndRGB565)
{
    expectReadings({
        {11, "33023", kOrangeRGB},
        {11, " 33023 ", kOrangeRGB},
        {11, "16777215", RGB{255, 255, 255}},
        {11, "16777216", RGB{0, 0, 0}},
        {11, "-1", RGB{255, 0, 0}},
        {11, "-65536", RGB{0, 0, 255}},
        {11, "$FF", RGB{255, 0, 0}},
        {11, "33023x", std::nullopt},
        {14, "0xFC00", RGB{248, 128, 0}},
        {14, "0xFFFF", RGB{248, 252, 248}},
        {14, "FC00", RGB{0, 0, 0}},
        {14, "0x", std::nullopt},
        {14, "0xG", std::nullopt},
    });
    EXPECT_EQ(ParseColorCode("0x", NotationIndex::RGB565).error(), "十六进制字符串格式无效");
}

// The reason quotes only the pair or field that failed, not the whole text. With "é12345", the
// quoted pair is the two characters "é1".
TEST(ParseColorCode, ReasonNamesTheTextThatDidNotRead)
{
    EXPECT_EQ(ParseColorCode("#FF80zz", NotationIndex::HTMLHex).error(), "'zz' is not a valid integer value");
    EXPECT_EQ(ParseColorCode("é12345", NotationIndex::HTMLHex).error(), "'é1' is not a valid integer value");
    EXPECT_EQ(ParseColorCode("1,two,3", NotationIndex::RGBValues).error(), "'two' is not a valid integer value");
}

// With no notation chosen, any text reads as white with no alpha.
TEST(ParseColorCode, NothingSelectedReadsAnyTextAsWhite)
{
    for (std::string_view text : {"", "#000000", "garbage"}) {
        const auto code = ParseColorCode(text, NotationIndex::None);
        ASSERT_TRUE(code);
        EXPECT_EQ(code->color, 0xFFFFFFu);
        EXPECT_FALSE(code->alpha.has_value());
    }
}

// The text is formatted at full alpha and read back; the expected channels record how far each
// lossy notation drifts. HSV gives crimson back exactly, but not (104, 152, 130).
TEST(ParseColorCode, LossyNotationsReadBackClose)
{
    const struct {
        int notation;
        RGB colour;
        RGB readBack;
    } cases[] = {
        {5, {220, 20, 60}, {219, 20, 61}},  {6, {220, 20, 60}, {219, 20, 60}}, {9, {220, 20, 60}, {219, 20, 59}},
        {14, {220, 20, 60}, {216, 20, 56}}, {7, {220, 20, 60}, {220, 20, 60}}, {7, {104, 152, 130}, {104, 152, 129}},
    };
    for (const auto &c : cases) {
        const std::string text =
            FormatColorCode(RGBToColor(c.colour.R, c.colour.G, c.colour.B), notation(c.notation), 255, true);
        SCOPED_TRACE(text);
        const auto code = ParseColorCode(text, notation(c.notation));
        ASSERT_TRUE(code) << code.error();
        EXPECT_EQ(channelsOf(code->color), c.readBack);
    }
}

// A code that does not read in the chosen notation is read in the one its
// own form names; forms that several notations share are not guessed.
TEST(ParseAnyColorCode, ReadsACodeInTheNotationItsFormNames)
{
    // The chosen notation is tried first. When it fails, the form of the text names the notation
    // to use: a leading # becomes HTML Hex or, with eight digits, keeps an alpha, and "0xF800"
    // reads as RGB565. Bare digits and comma lists are refused, because several notations share
    // those forms.
    const struct {
        NotationIndex chosen;
        const char *text;
        std::optional<TColor> colour; // none: refused
        std::optional<int> alpha = std::nullopt;
    } cases[] = {
        {NotationIndex::HTMLHex, "rgb(200, 100, 50)", RGBToColor(200, 100, 50)},
        {NotationIndex::RGBValues, " #C86432 ", RGBToColor(200, 100, 50)},
        {NotationIndex::RGBValues, "#C8643280", RGBToColor(200, 100, 50), 128},
        {NotationIndex::RGBValues, "$FF3264C8", RGBToColor(200, 100, 50)},
        {NotationIndex::RGBValues, "&H3264C8", RGBToColor(200, 100, 50)},
        {NotationIndex::RGBValues, "0xFF3264C8", RGBToColor(200, 100, 50)},
        {NotationIndex::RGBValues, "0xF800", RGBToColor(248, 0, 0)}, // RGB565 drops the low bits
        // The chosen notation reads what it can, as before: HTML Hex takes the digits.
        {NotationIndex::HTMLHex, "&H3264C8", RGBToColor(0x32, 0x64, 0xC8)},
        {NotationIndex::CMYK, "oklch(0.62796 0.25768 29.23)", RGBToColor(255, 0, 0)},
        {NotationIndex::HTMLHex, "HSL(120 100% 50%)", RGBToColor(0, 255, 0)},
        {NotationIndex::RGBValues, "C86432", std::nullopt}, // bare digits name no notation
        {NotationIndex::HTMLHex, "200,100,50", std::nullopt},
        {NotationIndex::HTMLHex, "#C8643", std::nullopt},
        {NotationIndex::HTMLHex, "rgb(1, 2)", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const auto read = ParseAnyColorCode(c.text, c.chosen);
        ASSERT_EQ(bool(read), c.colour.has_value()) << (read ? "" : read.error());
        if (read) {
            EXPECT_EQ(read->color, *c.colour);
            EXPECT_EQ(read->alpha, c.alpha);
        }
    }
    // With no notation chosen, white comes back even for a well-formed HTML Hex code.
    EXPECT_EQ(ParseAnyColorCode("#C86432", NotationIndex::None)->color, 0xFFFFFFu) << "no notation: white, as before";
}

// Every colour, in alternating case and with a varying alpha, reads back
// from its own text under the notations that keep all 24 bits (the CSS
// functions with their alpha too).
class ExactNotation : public ::testing::TestWithParam<int> {};

// All 16,777,216 colours are tried for each notation. The alpha is the low byte of the colour, and
// the case flag alternates with its parity. Android and CSS RGBA always write an alpha; the CSS
// functions write one only when it is below 255.
TEST_P(ExactNotation, ReadsBackItsOwnTextForEveryColour)
{
    const NotationIndex n = notation(GetParam());
    // This relies on the CSS function enumerators coming last, from CSSHsl on.
    const bool css = n >= NotationIndex::CSSHsl;
    const bool carriesAlpha = n == NotationIndex::AndroidTransparent || n == NotationIndex::CSSRGBA;
    for (TColor colour = 0; colour <= 0xFFFFFF; ++colour) {
        const int alpha = static_cast<int>(colour % 256);
        const std::string text = FormatColorCode(colour, n, alpha, colour % 2 == 0);
        const auto code = ParseColorCode(text, n);
        ASSERT_TRUE(code && code->color == colour) << text;
        const bool alphaWritten = carriesAlpha || (css && alpha < 255);
        ASSERT_EQ(code->alpha, alphaWritten ? std::optional<int>(alpha) : std::nullopt) << text;
    }
}

// Indices 5, 6, 7, 9 and 14 are not listed, so this test does not exercise them; the round-trip
// test above shows 5, 6, 9 and 14 drifting on crimson, and 7 drifting on another colour. Each
// instance is named from its index, such as Index12.
INSTANTIATE_TEST_SUITE_P(AllColours, ExactNotation,
                         ::testing::Values(0, 1, 2, 3, 4, 8, 10, 11, 12, 13, 15, 16, 17, 18, 19, 20),
                         [](const ::testing::TestParamInfo<int> &param) {
                             return "Index" + std::to_string(param.param);
                         });

} // namespace
} // namespace tintorello
