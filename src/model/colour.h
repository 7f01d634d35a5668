#pragma once
// Colour values and the conversions between colour spaces. Pure functions:
// no state, no toolkit, nothing allocated beyond returned text.

#include "model/result.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tintorello {

// A colour value laid out $00BBGGRR: red in the low byte.
using TColor = std::uint32_t;

// Named apart from the macros of <windows.h>, which a source may include first.
constexpr int redOf(TColor c)
{
    return static_cast<int>(c & 0xFF);
}
constexpr int greenOf(TColor c)
{
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int blueOf(TColor c)
{
    return static_cast<int>((c >> 16) & 0xFF);
}
// Keeps the low 8 bits of each channel, so an out-of-range channel wraps
// instead of spilling into its neighbour.
constexpr TColor RGBToColor(int r, int g, int b)
{
    return static_cast<TColor>(r & 0xFF) | static_cast<TColor>(g & 0xFF) << 8 | static_cast<TColor>(b & 0xFF) << 16;
}

// One pixel of a 24-bit bitmap row, in memory order blue, green, red.
struct RGBTriple {
    std::uint8_t rgbtBlue;
    std::uint8_t rgbtGreen;
    std::uint8_t rgbtRed;
    friend bool operator==(const RGBTriple &, const RGBTriple &) = default;
};
static_assert(sizeof(RGBTriple) == 3);

struct RGB {
    int R, G, B;
    friend bool operator==(const RGB &, const RGB &) = default;
};
struct HSV { // H 0..360 degrees, S and V 0..255
    double H, S, V;
};
struct HSL { // all three 0..1, H a fraction of the full turn
    double H, S, L;
};
struct CMY {
    int C, M, Y;
    friend bool operator==(const CMY &, const CMY &) = default;
};
struct CMYK { // percentages
    int C, M, Y, K;
    friend bool operator==(const CMYK &, const CMYK &) = default;
};

// Nearest integer, exact halves to the even neighbour (127.5 -> 128, 76.5 -> 76).
int RoundHalfEven(double x);

RGBTriple MakeRGBTriple(int R, int G, int B);
// Integer-only HSV (H 0..360, S and V 0..255) for per-pixel surface rendering.
RGBTriple HSVToRGBTriple(int H, int S, int V);
HSV RGBToHSV(int R, int G, int B);
// No result for a hue above 360 or at or below -60 unless S is 0 (grey).
std::optional<RGB> HSVToRGB(double H, double S, double V);
HSL ColorToHSL(TColor color);
TColor HSLToColor(double H, double S, double L);
CMY RGBToCMY(int R, int G, int B);
CMYK RGBToCMYK(int R, int G, int B);
// White for a dark colour (weighted brightness <= 128), black otherwise.
TColor ContrastColor(TColor color);
TColor InvertColor(TColor color);
TColor RGB565ToColor(std::uint16_t v);

// Upper-case hexadecimal, at least two digits, never truncated.
std::string ToHex2(unsigned n);
std::string ColorToHTMLHex(TColor color);

// The program's one integer-text syntax: leading blanks, optional sign,
// decimal digits or a "$"/"x"/"X"/"0x"/"0X" prefix and hexadecimal digits,
// nothing after the digits, 32 bits (hexadecimal may use all of them).
Result<std::int32_t> StrToInt(std::string_view text);
// The reason StrToInt gives for a text that is no integer; it quotes the
// text short and escaped.
std::string NotAnIntegerReason(std::string_view text);
// StrToInt of "$" followed by the text.
Result<std::int32_t> HexTextToInt(std::string_view text);
// Drops the first two characters, reads the rest as hexadecimal, keeps 16 bits.
Result<std::uint16_t> ParseRGB565Text(std::string_view text);

// The 52 colour identifiers (clBlack ... clWindowText) used by the palette
// and settings files. Writing takes the first entry in table order with the
// value; reading ignores case.
std::optional<std::string_view> ColorToIdent(std::uint32_t value);
std::optional<std::uint32_t> IdentToColor(std::string_view name);

} // namespace tintorello
