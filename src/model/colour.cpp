// Colour-space arithmetic and the integer text syntax shared by every reader.

#include "model/colour.h"

#include "model/characters.h"
#include "model/quoted_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace tintorello {
namespace {

// 255 x 60: the integer HSV routine scales saturation and the hue remainder at once.
constexpr int K = 15300;

// Rounds half to even (the default floating-point rounding mode). llrint, unlike
// a cast, has no undefined behaviour for values out of range.
std::int64_t roundToInt64(double x)
{
    return std::llrint(x);
}

// Keeps the low 32 bits, as storing a wider integer into an int does.
int wrapToInt(std::int64_t x)
{
    // Only the low 32 bits survive, e.g. 4294967301 becomes 5 and 2147483648 becomes -2147483648.
    return static_cast<int>(static_cast<std::uint32_t>(x));
}

int roundToChannel(double x)
{
    // Only the low byte is kept, so 256 becomes 0 and -1 becomes 255; values already in 0..255 are
    // unchanged.
    return static_cast<int>(roundToInt64(x) & 0xFF);
}

struct NamedColour {
    std::string_view name;
    std::uint32_t value;
};

constexpr std::uint32_t systemColour(std::uint32_t index)
{
    // The index is added to a base above every 24-bit value, so these entries never equal a plain
    // colour.
    return 0xFF000000u + index;
}

// Table order matters: writing a colour takes the first name with its value.
constexpr std::array<NamedColour, 52> kColourIdents{{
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
    {"clActiveBorder", systemColour(10)},
    {"clActiveCaption", systemColour(2)},
    {"clAppWorkSpace", systemColour(12)},
    {"clBackground", systemColour(1)},
    {"clBtnFace", systemColour(15)},
    {"clBtnHighlight", systemColour(20)},
    {"clBtnShadow", systemColour(16)},
    {"clBtnText", systemColour(18)},
    {"clCaptionText", systemColour(9)},
    {"clDefault", 0x20000000},
    {"clGradientActiveCaption", systemColour(27)},
    {"clGradientInactiveCaption", systemColour(28)},
    {"clGrayText", systemColour(17)},
    {"clHighlight", systemColour(13)},
    {"clHighlightText", systemColour(14)},
    {"clHotLight", systemColour(26)},
    {"clInactiveBorder", systemColour(11)},
    {"clInactiveCaption", systemColour(3)},
    {"clInactiveCaptionText", systemColour(19)},
    {"clInfoBk", systemColour(24)},
    {"clInfoText", systemColour(23)},
    {"clMenu", systemColour(4)},
    {"clMenuBar", systemColour(30)},
    {"clMenuHighlight", systemColour(29)},
    {"clMenuText", systemColour(7)},
    {"clNone", 0x1FFFFFFF},
    {"clScrollBar", systemColour(0)},
    {"cl3DDkShadow", systemColour(21)},
    {"cl3DLight", systemColour(22)},
    {"clWindow", systemColour(5)},
    {"clWindowFrame", systemColour(6)},
    {"clWindowText", systemColour(8)},
}};

char asciiLower(char c)
{
    // ASCII-only folding: bytes of multi-byte UTF-8 characters pass unchanged, so matching does
    // not depend on any locale.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    // Texts of different length are unequal, so "CLRED" matches "clRed" but "clRed " does not.
    return std::ranges::equal(a, b, {}, asciiLower, asciiLower);
}

int hexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Digits only, all of them consumed; the magnitude may not pass `limit`.
std::optional<std::uint32_t> readDigits(std::string_view digits, unsigned base, std::uint32_t limit)
{
    // An empty digit run fails, so a lone sign or prefix such as "-" or "0x" is not a number.
    if (digits.empty())
        return std::nullopt;
    std::uint64_t value = 0;
    for (char c : digits) {
        const int digit = hexDigitValue(c);
        if (digit < 0 || static_cast<unsigned>(digit) >= base)
            return std::nullopt;
        value = value * base + static_cast<unsigned>(digit);
        // Checking after each digit keeps the 64-bit accumulator below limit times base plus one
        // digit; decimal limit 2147483647 rejects "2147483648" on its final digit.
        if (value > limit)
            return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

// Hexadecimal may use all 32 bits: the digits are the two's-complement bit pattern.
std::optional<std::uint32_t> readHexDigits(std::string_view digits)
{
    return readDigits(digits, 16, 0xFFFFFFFFu);
}

// The length of a hexadecimal prefix ("0x", "0X", "$", "x" or "X") at the start; 0 for none.
std::size_t hexPrefixLength(std::string_view text)
{
    // Only one prefix is removed: "$0x10" leaves "0x10", whose 'x' then fails as a hexadecimal
    // digit.
    if (text.starts_with("0x") || text.starts_with("0X"))
        return 2;
    return !text.empty() && (text[0] == '$' || text[0] == 'x' || text[0] == 'X') ? 1 : 0;
}

Result<std::int32_t> notAnInteger(std::string_view text)
{
    return Result<std::int32_t>::fail(NotAnIntegerReason(text));
}

} // namespace

std::string NotAnIntegerReason(std::string_view text)
{
    return "'" + QuoteShort(text) + "' is not a valid integer value";
}

int RoundHalfEven(double x)
{
    // Values beyond the int range wrap to their low 32 bits instead of saturating.
    return wrapToInt(roundToInt64(x));
}

RGBTriple MakeRGBTriple(int R, int G, int B)
{
    // Fields are filled blue, green, red in that order, and each cast keeps only the low byte,
    // e.g. 256 becomes 0.
    return {static_cast<std::uint8_t>(B), static_cast<std::uint8_t>(G), static_cast<std::uint8_t>(R)};
}

RGBTriple HSVToRGBTriple(int H, int S, int V)
{
    if (S == 0)
        return MakeRGBTriple(V, V, V);
    // A hue of 360 equals 0; without this fold H / 60 would be 6 and fall into the black default.
    if (H == 360)
        H = 0;
    // rem is the position inside the 60-degree sector and p, q and t truncate by integer division.
    // E.g. H=90, S=255, V=255: rem=30, p=0, q=t=255-127=128, sector 1 gives (128, 255, 0).
    const int rem = H % 60;
    const int p = V - (V * S) / 255;
    const int q = V - (V * S * rem) / K;
    const int t = V - (V * S * (60 - rem)) / K;
    switch (H / 60) {
    case 0:
        return MakeRGBTriple(V, t, p);
    case 1:
        return MakeRGBTriple(q, V, p);
    case 2:
        return MakeRGBTriple(p, V, t);
    case 3:
        return MakeRGBTriple(p, q, V);
    case 4:
        return MakeRGBTriple(t, p, V);
    case 5:
        return MakeRGBTriple(V, p, q);
    default:
        // Reached when H / 60 lies outside 0..5, e.g. H=400 gives 6.
        return MakeRGBTriple(0, 0, 0);
    }
}

HSV RGBToHSV(int R, int G, int B)
{
    const int mn = std::min({R, G, B});
    // V and d are doubles so S and H keep their fractions; S is scaled to 0..255.
    const double V = std::max({R, G, B});
    const double d = V - mn;
    const double S = V == 0 ? 0 : d / V * 255;
    if (S == 0)
        return {0, 0, V};
    // Red wins a tie with green or blue, green a tie with blue.
    double H = 0;
    // E.g. (255, 128, 0): V=255, d=255, S=255, red is the maximum and H=128*60/255≈30.1.
    if (R == V)
        H = (G - B) * 60 / d;
    else if (G == V)
        H = (B - R) * 60 / d + 120;
    else
        H = (R - G) * 60 / d + 240;
    // A red maximum with blue above green gives a negative hue, which is wrapped into 0..360.
    if (H < 0)
        H += 360;
    return {H, S, V};
}

std::optional<RGB> HSVToRGB(double H, double S, double V)
{
    const double s = S / 255;
    if (s == 0) {
        // The grey case truncates where every other case rounds.
        const int grey = wrapToInt(roundToInt64(std::trunc(V)));
        return RGB{grey, grey, grey};
    }
    // h runs 0..6 over the hue circle; i is its sector and f the fraction through it.
    const double h = (H == 360 ? 0 : H) / 60;
    const double i = std::trunc(h);
    const double f = h - i;
    if (!(i >= 0 && i < 6)) // a hue above 360 or at or below -60
        return std::nullopt;
    // Each component rounds half to even by itself, e.g. V=255, S=127.5 gives s=0.5 and
    // p=RoundHalfEven(127.5)=128.
    const int v = RoundHalfEven(V);
    const int p = RoundHalfEven(V * (1 - s));
    const int q = RoundHalfEven(V * (1 - s * f));
    const int t = RoundHalfEven(V * (1 - s * (1 - f)));
    const std::array<RGB, 6> bySector{{{v, t, p}, {q, v, p}, {p, v, t}, {p, q, v}, {t, p, v}, {v, p, q}}};
    // The check above leaves i a whole number in 0..5, so this index is in range.
    return bySector[static_cast<std::size_t>(i)];
}

// H, S and L all come out as fractions in 0..1, unlike the 0..360 and 0..255 HSV scales.
HSL ColorToHSL(TColor color)
{
    const double r = redOf(color) / 255.0;
    const double g = greenOf(color) / 255.0;
    const double b = blueOf(color) / 255.0;
    const double mx = std::max({r, g, b});
    const double mn = std::min({r, g, b});
    const double L = (mx + mn) / 2;
    // Greys return early, before d would be zero and divide by zero.
    if (mx == mn)
        return {0, 0, L};
    const double d = mx - mn;
    // The denominator depends on which half the lightness lies in, keeping saturation within 0..1
    // on both sides.
    const double S = L < 0.5 ? d / (mx + mn) : d / (2 - (mx + mn));
    double H = 0;
    if (r == mx)
        H = (g - b) / d;
    else if (g == mx)
        H = (b - r) / d + 2;
    else
        H = (r - g) / d + 4;
    H /= 6;
    if (H < 0)
        H += 1;
    return {H, S, L};
}

namespace {

int hueToChannel(double p, double q, double x)
{
    // One wrap is enough: H in 0..1 shifted by a third either way stays within -1/3..4/3.
    if (x < 0)
        x += 1;
    else if (x > 1)
        x -= 1;
    // Piecewise over sixths of the circle: rising from p to q, flat at q up to one half, falling
    // back to p up to two thirds, then p.
    double c = p;
    if (6 * x < 1)
        c = p + (q - p) * x * 6;
    else if (2 * x < 1)
        c = q;
    else if (3 * x < 2)
        c = p + (q - p) * (2.0 / 3.0 - x) * 6;
    return roundToChannel(c * 255);
}

} // namespace

TColor HSLToColor(double H, double S, double L)
{
    // Greys skip the hue; L=0.5 gives 127.5, which rounds half to even to 128.
    if (S == 0) {
        const int v = roundToChannel(L * 255);
        return RGBToColor(v, v, v);
    }
    const double q = L <= 0.5 ? L * (1 + S) : L + S - L * S;
    const double p = 2 * L - q;
    constexpr double third = 1.0 / 3.0;
    // Red, green and blue take the hue shifted by plus a third, nothing and minus a third.
    return RGBToColor(hueToChannel(p, q, H + third), hueToChannel(p, q, H), hueToChannel(p, q, H - third));
}

CMY RGBToCMY(int R, int G, int B)
{
    return {255 - R, 255 - G, 255 - B};
}

CMYK RGBToCMYK(int R, int G, int B)
{
    const CMY cmy = RGBToCMY(R, G, B);
    const int k = std::min({cmy.C, cmy.M, cmy.Y});
    // k/2.55 turns 0..255 into a percentage, e.g. k=128 gives 50.196, rounded to 50.
    const int kPercent = RoundHalfEven(k / 2.55);
    // Black has nothing left to share, and returning here avoids dividing by 255-k=0.
    if (k == 255)
        return {0, 0, 0, kPercent};
    // Each ink is its part above k as a percentage of what k leaves. E.g. (255, 128, 0): CMY (0,
    // 127, 255), k=0, shares 0, 50, 100.
    const auto share = [k](int x) { return RoundHalfEven((x - k) * 100 / static_cast<double>(255 - k)); };
    return {share(cmy.C), share(cmy.M), share(cmy.Y), kPercent};
}

TColor ContrastColor(TColor color)
{
    // Only plain colours reach here, so the low 24 bits are the colour itself.
    const double R = redOf(color);
    const double G = greenOf(color);
    const double B = blueOf(color);
    // Weighted brightness; 128 or less gets white, more gets black. E.g. pure blue gives
    // sqrt(255²×0.068)≈66.5, rounded to 66, so white.
    const int brightness = RoundHalfEven(std::sqrt(R * R * 0.241 + G * G * 0.691 + B * B * 0.068));
    return brightness <= 128 ? 0xFFFFFF : 0;
}

TColor InvertColor(TColor color)
{
    // Each channel is mirrored within 0..255, so inverting twice restores the channels.
    return RGBToColor(255 - redOf(color), 255 - greenOf(color), 255 - blueOf(color));
}

TColor RGB565ToColor(std::uint16_t v)
{
    // Low bits are zero-filled, so 0xFFFF is (248, 252, 248) rather than white.
    return RGBToColor(((v >> 11) & 31) << 3, ((v >> 5) & 63) << 2, (v & 31) << 3);
}

std::string ToHex2(unsigned n)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    // Digits are prepended from the least significant; at least two are emitted and more above
    // 255, e.g. 10 gives "0A" and 300 gives "12C".
    do {
        text.insert(text.begin(), kDigits[n % 16]);
        n /= 16;
    } while (n != 0);
    if (text.size() < 2)
        text.insert(text.begin(), '0');
    return text;
}

std::string ColorToHTMLHex(TColor color)
{
    std::string text = "#";
    // Red, green and blue, in that order, each as two upper-case hexadecimal digits.
    for (const int channel : {redOf(color), greenOf(color), blueOf(color)})
        text += ToHex2(static_cast<unsigned>(channel));
    return text;
}

Result<std::int32_t> StrToInt(std::string_view text)
{
    // Only leading spaces are skipped; all-space text gives npos, which min clamps to an empty
    // remainder that then fails.
    std::string_view rest = text.substr(std::min(text.find_first_not_of(' '), text.size()));
    const bool negative = rest.starts_with('-');
    // At most one sign is taken, and only before the prefix, so "--5" and "0x-5" both fail.
    if (negative || rest.starts_with('+'))
        rest.remove_prefix(1);
    const std::size_t prefix = hexPrefixLength(rest);
    const bool isHex = prefix > 0;
    rest.remove_prefix(prefix);
    // Decimal must fit the signed range; the extra one is for -2147483648.
    const std::uint32_t decimalLimit = negative ? 0x80000000u : 0x7FFFFFFFu;
    // Hexadecimal accepts any 32-bit pattern, so "$FFFFFFFF" is -1, while decimal "2147483648"
    // fails.
    const auto magnitude = isHex ? readHexDigits(rest) : readDigits(rest, 10, decimalLimit);
    if (!magnitude)
        return notAnInteger(text);
    // Unsigned negation wraps, so "-$80000000" is the most negative value.
    const std::uint32_t bits = negative ? 0u - *magnitude : *magnitude;
    return Result<std::int32_t>::ok(static_cast<std::int32_t>(bits));
}

Result<std::int32_t> HexTextToInt(std::string_view text)
{
    // Equivalent to StrToInt("$" + text): after the "$" only hexadecimal digits may follow.
    const auto bits = readHexDigits(text);
    if (!bits)
        return notAnInteger(text);
    return Result<std::int32_t>::ok(static_cast<std::int32_t>(*bits));
}

Result<std::uint16_t> ParseRGB565Text(std::string_view text)
{
    // Characters are counted as UTF-8 sequences, not bytes, so a two-character text has nothing
    // after the skipped pair.
    if (CountCharacters(text) <= 2)
        return Result<std::uint16_t>::fail("十六进制字符串格式无效");
    // The first two characters are skipped unread, whatever they are; everything after them must
    // be bare hexadecimal digits.
    const auto value = HexTextToInt(text.substr(SkipCharacters(text, 0, 2)));
    if (!value)
        return Result<std::uint16_t>::fail(value.error());
    // Only the low 16 bits survive, e.g. "0x12345" gives 0x2345.
    return Result<std::uint16_t>::ok(static_cast<std::uint16_t>(*value & 0xFFFF));
}

std::optional<std::string_view> ColorToIdent(std::uint32_t value)
{
    // A linear search over the table; values absent from it give no name.
    const auto it = std::ranges::find(kColourIdents, value, &NamedColour::value);
    if (it == kColourIdents.end())
        return std::nullopt;
    return it->name;
}

std::optional<std::uint32_t> IdentToColor(std::string_view name)
{
    // Matching ignores ASCII case only, e.g. "CLRED" finds clRed; the first match in table order
    // wins.
    const auto it = std::ranges::find_if(
        kColourIdents, [name](const NamedColour &entry) { return equalsIgnoringAsciiCase(entry.name, name); });
    if (it == kColourIdents.end())
        return std::nullopt;
    return it->value;
}

} // namespace tintorello
