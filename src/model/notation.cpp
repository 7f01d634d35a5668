// The colour code notations, each described once in a table of caption,
// formatter and reader.

#include "model/notation.h"

#include "model/characters.h"
#include "model/css_colour.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string>

namespace tintorello {
namespace {

// ---- Text pieces ---------------------------------------------------------------------

// The two characters at 1-based position k; shorter when the text ends first.
std::string_view piece(std::string_view text, std::size_t k)
{
    // Position k is 1-based, so k - 1 characters are skipped first: position 3 starts after two
    // characters, which is where a second two-digit group begins.
    const std::size_t begin = SkipCharacters(text, 0, k - 1);
    return text.substr(begin, SkipCharacters(text, begin, 2) - begin);
}

// Blanks and control characters (U+0020 and below) off both ends.
std::string_view trim(std::string_view text)
{
    // The cast makes bytes 0x80 and up count as not blank. As signed chars they would be negative
    // and pass the test, which would strip UTF-8 bytes.
    const auto isBlank = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string dec(std::int64_t value)
{
    return std::to_string(value);
}

// There are no spaces after the commas: {255, 128, 0} gives "255,128,0".
std::string joinDecimal(std::initializer_list<std::int64_t> values)
{
    std::string text;
    for (const std::int64_t value : values) {
        if (!text.empty())
            text += ',';
        text += dec(value);
    }
    return text;
}

int lowByte(std::int64_t value)
{
    // Only the low eight bits are kept, so 256 gives 0 and -1 gives 255.
    return static_cast<int>(value & 0xFF);
}

Result<ColorCode> colourOnly(TColor colour)
{
    // This is the result for notations that carry no alpha, so the alpha is left unset.
    return Result<ColorCode>::ok({colour, std::nullopt});
}

template <class T> Result<ColorCode> failWith(const Result<T> &failed)
{
    return Result<ColorCode>::fail(failed.error());
}

// ---- Hexadecimal notations: two digits per channel in a fixed order ------------------

struct HexLayout {
    std::string_view prefix;   // written before the digits
    std::string_view channels; // one letter per two-digit group, in text order: R, G, B or A
    bool readsAlpha;           // false: a reader ignores the alpha digits
    bool readsFromStart;       // reads the first digits of the trimmed text instead of the last ones
};

// The formatter writes every group listed, alpha included, but these readers skip the 'A' group.
// "$FF0000FF" reads the last six digits as blue 00, green 00, red FF.
constexpr HexLayout kHtmlHex{"#", "RGB", false, false};
constexpr HexLayout kDelphiHex{"$", "ABGR", false, false};
constexpr HexLayout kVBHex{"&H", "BGR", false, false};
constexpr HexLayout kCppHex{"0x", "ABGR", false, false};
// There is no prefix and the digits are taken from the start of the trimmed text, so text after
// the sixth digit is never read.
constexpr HexLayout kPhotoshop{"", "RGB", false, true};
constexpr HexLayout kAndroid{"#", "ARGB", true, false};
constexpr HexLayout kCssRgba{"#", "RGBA", true, false};

// This maps a channel letter to its slot in the rgba array: 'B' goes to 2 and 'A' to 3.
constexpr std::string_view kRGBA = "RGBA";

// Any letter other than R, G or B yields the alpha, and the layouts use only 'A' for that.
int channelValue(char channel, TColor colour, int alpha)
{
    switch (channel) {
    case 'R':
        return redOf(colour);
    case 'G':
        return greenOf(colour);
    case 'B':
        return blueOf(colour);
    default:
        return alpha;
    }
}

// Layout is a reference to a constexpr object, so each layout gets its own function that fits the
// table's plain function pointer. kAndroid writes "#", then alpha, red, green and blue.
template <const HexLayout &Layout> std::string formatHex(TColor colour, int alpha)
{
    std::string text(Layout.prefix);
    for (const char channel : Layout.channels)
        text += ToHex2(static_cast<unsigned>(channelValue(channel, colour, alpha)));
    return text;
}

bool isReadGroup(const HexLayout &layout, char channel)
{
    return layout.readsAlpha || channel != 'A';
}

template <const HexLayout &Layout> Result<ColorCode> parseHex(std::string_view text)
{
    // This counts the digit pairs the reader uses: 3 for most layouts, and 4 for Android and CSS
    // RGBA, which read alpha. LastCharacters then takes 6 or 8 characters.
    const auto groups =
        static_cast<std::size_t>(std::ranges::count_if(Layout.channels, [](char c) { return isReadGroup(Layout, c); }));
    // Most readers look only at their trailing digits, so any prefix (or none) is accepted.
    const std::string_view digits = Layout.readsFromStart ? trim(text) : LastCharacters(text, 2 * groups);
    int rgba[4] = {};
    // This is a 1-based character position in digits. It moves on only for groups that are read,
    // so a skipped alpha group uses up no digits.
    std::size_t position = 1;
    for (const char channel : Layout.channels) {
        if (!isReadGroup(Layout, channel))
            continue;
        // The first group HexTextToInt rejects ends the read with its reason, and no later group
        // is read.
        const auto value = HexTextToInt(piece(digits, position));
        if (!value)
            return failWith(value);
        rgba[kRGBA.find(channel)] = *value;
        position += 2;
    }
    // Alpha is set only for layouts that read it. For the others it stays unset, even though the
    // formatter wrote alpha digits.
    const std::optional<int> alpha = Layout.readsAlpha ? std::optional<int>(rgba[3]) : std::nullopt;
    return Result<ColorCode>::ok({RGBToColor(rgba[0], rgba[1], rgba[2]), alpha});
}

// ---- Integer list notations: comma-separated fields ----------------------------------

template <std::size_t N> using Fields = std::array<std::int32_t, N>;

// Exactly N - 1 commas: a missing comma leaves a field empty and an extra one
// stays inside the last field, and both then fail as integers.
template <std::size_t N> Result<Fields<N>> readFields(std::string_view text)
{
    Fields<N> fields{};
    for (std::size_t i = 0; i < N; ++i) {
        const std::size_t comma = text.find(',');
        const bool last = i + 1 == N;
        // A field that is not the last stops at the first comma. "10, 20, 30" gives "10", then "
        // 20", then " 30", and trim removes the spaces.
        const std::string_view field = last ? text : text.substr(0, comma == text.npos ? 0 : comma);
        const auto value = StrToInt(trim(field));
        if (!value)
            return Result<Fields<N>>::fail(value.error());
        fields[i] = *value;
        text = comma == text.npos ? std::string_view() : text.substr(comma + 1);
    }
    return Result<Fields<N>>::ok(fields);
}

// Convert is a template argument, so each pair of N and Convert becomes its own plain parse
// function for the table.
template <std::size_t N, Result<ColorCode> (*Convert)(const Fields<N> &)>
Result<ColorCode> parseFields(std::string_view text)
{
    const auto fields = readFields<N>(text);
    if (!fields)
        return failWith(fields);
    return Convert(*fields);
}

// RGB values
std::string formatRGBValues(TColor colour, int)
{
    return joinDecimal({redOf(colour), greenOf(colour), blueOf(colour)});
}

Result<ColorCode> fromRGBValues(const Fields<3> &f)
{
    return colourOnly(RGBToColor(f[0], f[1], f[2]));
}

// RGB percentages
std::string formatRGBPercent(TColor colour, int)
{
    // The result rounds half to even: channel 128 gives 50.196, written as 50, and 255 gives 100.
    const auto percent = [](int channel) { return RoundHalfEven(channel / 2.55); };
    return joinDecimal({percent(redOf(colour)), percent(greenOf(colour)), percent(blueOf(colour))});
}

Result<ColorCode> fromRGBPercent(const Fields<3> &f)
{
    // The product is exact in 64 bits, so a huge percentage still wraps only in the channel.
    const auto channel = [](std::int32_t x) { return RoundHalfEven(std::int64_t{x} * 255 / 100.0); };
    return colourOnly(RGBToColor(channel(f[0]), channel(f[1]), channel(f[2])));
}

// HSL
std::string formatHSL(TColor colour, int)
{
    const HSL hsl = ColorToHSL(colour);
    // S and L are written with "%" and ", " between the parts. parseHSL removes the percent signs,
    // so the written code reads back under the same notation.
    return dec(RoundHalfEven(hsl.H * 360)) + ", " + dec(RoundHalfEven(hsl.S * 100)) + "%, " +
           dec(RoundHalfEven(hsl.L * 100)) + "%";
}

Result<ColorCode> fromHSL(const Fields<3> &f)
{
    // The fields become fractions for HSLToColor: "210, 50, 40" gives 0.583, 0.5 and 0.4.
    return colourOnly(HSLToColor(f[0] / 360.0, f[1] / 100.0, f[2] / 100.0));
}

Result<ColorCode> parseHSL(std::string_view text)
{
    // Percent signs are optional and may stand anywhere.
    std::string withoutPercent;
    // Every '%' goes before the text is split, so "30%, 100, 50%" reads the same as "30, 100, 50".
    std::ranges::remove_copy(text, std::back_inserter(withoutPercent), '%');
    return parseFields<3, fromHSL>(withoutPercent);
}

// HSV
std::string formatHSV(TColor colour, int)
{
    const HSV hsv = RGBToHSV(redOf(colour), greenOf(colour), blueOf(colour));
    // Each component is rounded on its own, and the list has no spaces, unlike the HSL form.
    return joinDecimal({RoundHalfEven(hsv.H), RoundHalfEven(hsv.S), RoundHalfEven(hsv.V)});
}

Result<ColorCode> fromHSV(const Fields<3> &f)
{
    // A hue outside -59..360 fails before HSVToRGB is called. For example, hue 400 gives "hue 400
    // is not within -59..360".
    const auto rgb = (f[0] > -60 && f[0] <= 360) ? HSVToRGB(f[0], f[1], f[2]) : std::nullopt;
    if (!rgb)
        return Result<ColorCode>::fail(std::string("hue ").append(dec(f[0])).append(" is not within -59..360"));
    return colourOnly(RGBToColor(rgb->R, rgb->G, rgb->B));
}

// CMY
std::string formatCMY(TColor colour, int)
{
    const CMY cmy = RGBToCMY(redOf(colour), greenOf(colour), blueOf(colour));
    return joinDecimal({cmy.C, cmy.M, cmy.Y});
}

Result<ColorCode> fromCMY(const Fields<3> &f)
{
    // The subtraction runs in 64 bits before the low byte is kept: C 0 gives 255, and C 300 gives
    // -45, which becomes 211.
    const auto channel = [](std::int32_t x) { return lowByte(255 - std::int64_t{x}); };
    return colourOnly(RGBToColor(channel(f[0]), channel(f[1]), channel(f[2])));
}

// CMYK
std::string formatCMYK(TColor colour, int)
{
    const CMYK cmyk = RGBToCMYK(redOf(colour), greenOf(colour), blueOf(colour));
    return joinDecimal({cmyk.C, cmyk.M, cmyk.Y, cmyk.K});
}

Result<ColorCode> fromCMYK(const Fields<4> &f)
{
    // Evaluated in exactly this order: 100% cyan of a 50% key lands just below 127.5.
    const double keyed = static_cast<double>(100 - std::int64_t{f[3]}) * 2.55;
    const auto channel = [keyed](std::int32_t x) { return RoundHalfEven(keyed * (1 - x / 100.0)); };
    return colourOnly(RGBToColor(channel(f[0]), channel(f[1]), channel(f[2])));
}

// Powerbuilder: the colour value in decimal
std::string formatPowerbuilder(TColor colour, int)
{
    // The value is red plus 256 times green plus 65536 times blue: pure red is "255" and pure blue
    // is "16711680".
    return dec(redOf(colour) + 256 * greenOf(colour) + 65536 * blueOf(colour));
}

Result<ColorCode> parsePowerbuilder(std::string_view text)
{
    const auto value = StrToInt(trim(text));
    if (!value)
        return failWith(value);
    const std::int32_t d = *value;
    // A value above 0xFFFFFF reads as black instead of failing.
    if (d > 0xFFFFFF)
        return colourOnly(0);
    // Truncating division and a remainder with the sign of d, so -1 reads as red 255.
    const std::int32_t b = d / 65536;
    // Blue's share is taken off before dividing, so 65793 splits into blue 1, green 1 and red 1.
    const std::int32_t g = (d - b * 65536) / 256;
    return colourOnly(RGBToColor(d % 256, g, b));
}

// RGB565
std::string formatRGB565(TColor colour, int)
{
    // Red and blue keep their top five bits and green its top six, packed into 16 bits: pure red
    // gives 0xF800 and white gives 0xFFFF.
    const unsigned v = (static_cast<unsigned>(redOf(colour)) >> 3 << 11) |
                       (static_cast<unsigned>(greenOf(colour)) >> 2 << 5) |
                       (static_cast<unsigned>(blueOf(colour)) >> 3);
    const std::string digits = ToHex2(v);
    std::string text = "0x";
    // v is at most 0xFFFF, so the digits are padded on the left to exactly four. Blue 255 alone
    // gives v 31, written as 001F after "0x".
    text.append(4 - digits.size(), '0').append(digits);
    return text;
}

Result<ColorCode> parseRGB565(std::string_view text)
{
    const auto value = ParseRGB565Text(text);
    if (!value)
        return failWith(value);
    return colourOnly(RGB565ToColor(*value));
}

// ---- CSS Color 4 functions ------------------------------------------------------------

template <CssFunction Function> std::string formatCss(TColor colour, int alpha)
{
    // The alpha is passed through, and FormatCssColour leaves it out at 255.
    return FormatCssColour(colour, alpha, Function);
}

template <CssFunction Function> Result<ColorCode> parseCss(std::string_view text)
{
    const auto read = ParseCssColour(text, Function);
    if (!read)
        return failWith(read);
    // The alpha stays unset unless the CSS text gave one.
    return Result<ColorCode>::ok({read->colour, read->alpha});
}

// ---- The table ------------------------------------------------------------------------

struct Notation {
    std::string_view caption;
    std::string (*format)(TColor colour, int alpha);
    Result<ColorCode> (*parse)(std::string_view text);
};

// The entries must follow NotationIndex's order, because findNotation uses the enum's value as the
// position in this array.
constexpr std::array<Notation, kNotationCount> kNotations{{
    {"HTML Hex", formatHex<kHtmlHex>, parseHex<kHtmlHex>},
    {"Delphi Hex", formatHex<kDelphiHex>, parseHex<kDelphiHex>},
    {"VB Hex", formatHex<kVBHex>, parseHex<kVBHex>},
    {"C++ Hex", formatHex<kCppHex>, parseHex<kCppHex>},
    {"RGB 值", formatRGBValues, parseFields<3, fromRGBValues>},
    {"RGB 百分比值", formatRGBPercent, parseFields<3, fromRGBPercent>},
    {"HSL", formatHSL, parseHSL},
    {"HSV (HSB)", formatHSV, parseFields<3, fromHSV>},
    {"CMY", formatCMY, parseFields<3, fromCMY>},
    {"CMYK", formatCMYK, parseFields<4, fromCMYK>},
    {"Photoshop", formatHex<kPhotoshop>, parseHex<kPhotoshop>},
    {"Powerbuilder", formatPowerbuilder, parsePowerbuilder},
    {"Android 透明背景", formatHex<kAndroid>, parseHex<kAndroid>},
    {"CSS RGBA", formatHex<kCssRgba>, parseHex<kCssRgba>},
    {"RGB565", formatRGB565, parseRGB565},
    {"CSS hsl()", formatCss<CssFunction::Hsl>, parseCss<CssFunction::Hsl>},
    {"CSS hwb()", formatCss<CssFunction::Hwb>, parseCss<CssFunction::Hwb>},
    {"CSS lab()", formatCss<CssFunction::Lab>, parseCss<CssFunction::Lab>},
    {"CSS lch()", formatCss<CssFunction::Lch>, parseCss<CssFunction::Lch>},
    {"CSS oklab()", formatCss<CssFunction::Oklab>, parseCss<CssFunction::Oklab>},
    {"CSS oklch()", formatCss<CssFunction::Oklch>, parseCss<CssFunction::Oklch>},
}};

const Notation *findNotation(NotationIndex n)
{
    const int index = static_cast<int>(n);
    // None (-1) and any value outside the table give nullptr, which every caller checks.
    return index >= 0 && index < kNotationCount ? &kNotations[static_cast<std::size_t>(index)] : nullptr;
}

void toAsciiLower(std::string &text)
{
    // Only ASCII letters change, so UTF-8 bytes stay whole.
    for (char &c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
}

} // namespace

std::string_view NotationCaption(NotationIndex n)
{
    const Notation *notation = findNotation(n);
    // None gives an empty caption.
    return notation ? notation->caption : std::string_view();
}

NotationIndex NotationFromIndex(int index)
{
    return index >= 0 && index < kNotationCount ? static_cast<NotationIndex>(index) : NotationIndex::None;
}

std::string FormatColorCode(TColor color, NotationIndex n, int alpha, bool upperCase)
{
    const Notation *notation = findNotation(n);
    if (!notation)
        return {};
    // The lower-casing covers everything the formatter wrote, prefixes included: "&H" becomes "&h"
    // and "0X" would become "0x".
    std::string text = notation->format(color, alpha);
    if (!upperCase)
        toAsciiLower(text);
    return text;
}

namespace {

bool startsWithWord(std::string_view text, std::string_view lowerPrefix)
{
    // Only text's ASCII capitals are folded, so lowerPrefix must already be lower case.
    return text.size() >= lowerPrefix.size() &&
           std::ranges::equal(text.substr(0, lowerPrefix.size()), lowerPrefix,
                              [](char a, char b) { return (a >= 'A' && a <= 'Z' ? a + 32 : a) == b; });
}

bool allHex(std::string_view digits)
{
    // An empty range counts as all hex. The length checks in namedByForm keep a bare "#" or "0x"
    // from matching.
    return std::ranges::all_of(
        digits, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); });
}

// The notation the text's own form names; None for a form notations share.
NotationIndex namedByForm(std::string_view text)
{
    struct Prefix {
        std::string_view prefix;
        NotationIndex notation;
    };
    // Only the prefix is matched, case-insensitively. Whether the rest is valid is left to the
    // named notation's reader.
    constexpr std::array<Prefix, 9> kFunctions{{{"hsl(", NotationIndex::CSSHsl},
                                                {"hsla(", NotationIndex::CSSHsl},
                                                {"hwb(", NotationIndex::CSSHwb},
                                                {"lab(", NotationIndex::CSSLab},
                                                {"lch(", NotationIndex::CSSLch},
                                                {"oklab(", NotationIndex::CSSOklab},
                                                {"oklch(", NotationIndex::CSSOklch},
                                                {"$", NotationIndex::DelphiHex},
                                                {"&h", NotationIndex::VBHex}}};
    for (const Prefix &p : kFunctions)
        if (startsWithWord(text, p.prefix))
            return p.notation;
    const bool hash = text.starts_with('#') && allHex(text.substr(1));
    // The lengths include the prefix: "#" plus 6 digits is 7 and "#" plus 8 is 9. Below, "0x" plus
    // 8 is 10 and "0x" plus 4 is 6.
    if (hash && text.size() == 7)
        return NotationIndex::HTMLHex;
    if (hash && text.size() == 9)
        return NotationIndex::CSSRGBA;
    const bool hex = startsWithWord(text, "0x") && allHex(text.substr(2));
    if (hex && text.size() == 10)
        return NotationIndex::CppHex;
    if (hex && text.size() == 6)
        return NotationIndex::RGB565;
    return NotationIndex::None;
}

} // namespace

Result<ColorCode> ParseAnyColorCode(std::string_view text, NotationIndex chosen)
{
    // With None, ParseColorCode has already succeeded with white, so that case returns here as
    // well.
    auto read = ParseColorCode(text, chosen);
    if (read || chosen == NotationIndex::None)
        return read;
    const std::string_view code = trim(text);
    // Any text starting with "rgb", rgba( included, goes to ParseCssRgb, because no notation in
    // the table reads rgb(). If that fails, the chosen notation's reason is returned.
    if (startsWithWord(code, "rgb")) {
        if (const auto rgb = ParseCssRgb(code))
            return Result<ColorCode>::ok({rgb->colour, rgb->alpha});
        return read;
    }
    const NotationIndex named = namedByForm(code);
    // When the form names the chosen notation, there is no second try, since that notation has
    // just failed.
    if (named == NotationIndex::None || named == chosen)
        return read;
    const auto other = ParseColorCode(code, named);
    // If the second try also fails, the reason shown is still the chosen notation's.
    return other ? other : read;
}

Result<ColorCode> ParseColorCode(std::string_view text, NotationIndex n)
{
    const Notation *notation = findNotation(n);
    // With no notation chosen every text reads as white.
    if (!notation)
        return colourOnly(0xFFFFFF);
    return notation->parse(text);
}

} // namespace tintorello
