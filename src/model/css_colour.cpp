/*
 * Converts 8-bit sRGB colours to and from the CSS functions hsl(), hwb(), lab(), lch(), oklab()
 * and oklch(), and reads rgb(). Formatting turns the colour into the function's coordinates and
 * appends each as a trimmed fixed-point number, adding an alpha only below 255. Reading is a chain
 * of optional steps: find the text inside the parentheses, split it into three components and an
 * optional alpha, read each as a number with a unit, then convert. The first failing step ends the
 * chain with the function's error text. Lab and Oklab pass through linear light and XYZ with fixed
 * matrices, and round back to channels through a table built once and shared by every call.
 */
#include "model/css_colour.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <numbers>

namespace tintorello {
namespace {

using Vector = std::array<double, 3>;
using Matrix = std::array<Vector, 3>;

// Row-by-column product; the conversions chain these, so the rightmost matrix applies first.
Vector operator*(const Matrix &m, const Vector &v)
{
    Vector out{};
    for (std::size_t row = 0; row < 3; ++row)
        out[row] = m[row][0] * v[0] + m[row][1] * v[1] + m[row][2] * v[2];
    return out;
}

// The matrices of CSS Color 4's sample code.
constexpr Matrix kLinearSrgbToXyz{{{0.41239079926595934, 0.357584339383878, 0.1804807884018343},
                                   {0.21263900587151027, 0.715168678767756, 0.07219231536073371},
                                   {0.01933081871559182, 0.11919477979462598, 0.9505321522496607}}};
constexpr Matrix kXyzToLinearSrgb{{{3.2409699419045226, -1.537383177570094, -0.4986107602930034},
                                   {-0.9692436362808796, 1.8759675015077202, 0.04155505740717559},
                                   {0.05563007969699366, -0.20397695888897652, 1.0569715142428786}}};
constexpr Matrix kD65ToD50{{{1.0479298208405488, 0.022946793341019088, -0.05019222954313557},
                            {0.029627815688159344, 0.990434484573249, -0.01707382502938514},
                            {-0.009243058152591178, 0.015055144896577895, 0.7518742899580008}}};
constexpr Matrix kD50ToD65{{{0.9554734527042182, -0.023098536874261423, 0.0632593086610217},
                            {-0.028369706963208136, 1.0099954580058226, 0.021041398966943008},
                            {0.012314001688319899, -0.020507696433477912, 1.3303659366080753}}};
constexpr Matrix kXyzToLms{{{0.8190224379967030, 0.3619062600528904, -0.1288737815209879},
                            {0.0329836539323885, 0.9292868615863434, 0.0361446663506424},
                            {0.0481771893596242, 0.2642395317527308, 0.6335478284694309}}};
constexpr Matrix kLmsToOklab{{{0.2104542683093140, 0.7936177747023054, -0.0040720430116193},
                              {1.9779985324311684, -2.4285922420485799, 0.4505937096174110},
                              {0.0259040424655478, 0.7827717124575296, -0.8086757549230774}}};
constexpr Matrix kOklabToLms{{{1.0, 0.3963377773761749, 0.2158037573099136},
                              {1.0, -0.1055613458156586, -0.0638541728258133},
                              {1.0, -0.0894841775298119, -1.2914855480194092}}};
constexpr Matrix kLmsToXyz{{{1.2268798758459243, -0.5578149944602171, 0.2813910456659647},
                            {-0.0405757452148008, 1.1122868032803170, -0.0717110580655164},
                            {-0.0763729366746601, -0.4214933324022431, 1.5869240198367816}}};
// The white that D50-adapted XYZ values are divided by before Lab's cube roots; its Y is 1.
constexpr Vector kD50White{0.3457 / 0.3585, 1.0, (1.0 - 0.3457 - 0.3585) / 0.3585};
// kEpsilon is where Lab's transfer switches from a cube root to a straight line, and kKappa is
// that line's slope; their product is 216/27 = 8, the lightness at which the inverse switches.
constexpr double kEpsilon = 216.0 / 24389.0;
constexpr double kKappa = 24389.0 / 27.0;

double toLinear(double c)
{
    // Decodes an encoded 0..1 channel to linear light; it rises monotonically, which the halfway
    // table relies on.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Every 8-bit channel's linear light, and the linear light halfway to the
// next channel: what rounds to channel k lies below kHalfway[k]. Looked up,
// a million colours a second cost no powers.
struct LinearTables {
    std::array<double, 256> linear{};
    std::array<double, 255> halfway{};
    LinearTables()
    {
        for (std::size_t k = 0; k < linear.size(); ++k)
            linear[k] = toLinear(static_cast<double>(k) / 255);
        // One entry fewer than linear: there is no boundary above channel 255.
        for (std::size_t k = 0; k < halfway.size(); ++k)
            halfway[k] = toLinear((static_cast<double>(k) + 0.5) / 255);
    }
};

const LinearTables &tables()
{
    // Built on the first call only; the language makes that first construction happen once even
    // with several threads.
    static const LinearTables built;
    return built;
}

Vector linearOf(TColor colour)
{
    // Each channel is 0..255, so indexing the 256-entry table never leaves it.
    const auto &linear = tables().linear;
    return {linear[static_cast<std::size_t>(redOf(colour))], linear[static_cast<std::size_t>(greenOf(colour))],
            linear[static_cast<std::size_t>(blueOf(colour))]};
}

// The 8-bit channel nearest to the linear light (the ends for light outside).
int channelOfLinear(double light)
{
    const auto &halfway = tables().halfway;
    // upper_bound counts the boundaries at or below the light, which is the channel: light below
    // halfway[0] gives 0, light above halfway[254] gives 255, and light exactly on halfway[k] goes
    // up to k + 1. Because decoding is monotonic this equals encoding the light and rounding,
    // without a power.
    return static_cast<int>(std::upper_bound(halfway.begin(), halfway.end(), light) - halfway.begin());
}

int channelOf(double encoded)
{
    // Clamps, then rounds: 0.5 gives 127.5, which lround takes away from zero to 128.
    return static_cast<int>(std::lround(std::clamp(encoded, 0.0, 1.0) * 255));
}

TColor colourOfLinear(const Vector &linear)
{
    // Each channel is clipped on its own, to 0 or 255 when its light lies outside.
    return RGBToColor(channelOfLinear(linear[0]), channelOfLinear(linear[1]), channelOfLinear(linear[2]));
}

ColourCoordinates polar(const ColourCoordinates &lab)
{
    const double chroma = std::hypot(lab.second, lab.third);
    double hue = std::atan2(lab.third, lab.second) * 180 / std::numbers::pi;
    // atan2 gives -180..180 degrees; adding 360 to negatives keeps the hue in 0..360, so (50, 0,
    // -20) becomes lightness 50, chroma 20, hue 270.
    if (hue < 0)
        hue += 360;
    return {lab.first, chroma, hue};
}

ColourCoordinates rectangular(const ColourCoordinates &lch)
{
    const double radians = lch.third * std::numbers::pi / 180;
    // A negative chroma read from text counts as 0, which leaves a grey at the given lightness
    // whatever the hue.
    const double chroma = std::max(lch.second, 0.0);
    return {lch.first, chroma * std::cos(radians), chroma * std::sin(radians)};
}

// ---- Numbers in text ------------------------------------------------------------------

// Appends the number with fixed decimals, without the zeros after the last
// significant one, and a separator before it unless it is the first.
void appendNumber(std::string &text, double value, int decimals, std::string_view unit = {})
{
    constexpr std::array<double, 6> kScales{1, 10, 100, 1000, 10000, 100000};
    // decimals must be 0..5, the table's indexes; the callers pass 2, 3 or 5.
    const double scale = kScales[static_cast<std::size_t>(decimals)];
    // Rounding first lets the zero check catch values such as -0.001 at two decimals, which round
    // to -0.
    value = std::round(value * scale) / scale;
    if (value == 0)
        value = 0; // no "-0"
    // text must not be empty; only a number right after "(" goes without a space, so the alpha
    // after "/" still gets one.
    if (text.back() != '(')
        text += ' ';
    char buffer[64];
    char *end = std::to_chars(std::begin(buffer), std::end(buffer), value, std::chars_format::fixed, decimals).ptr;
    // Trailing zeros and then a bare point are dropped, so 50.00 becomes "50"; with no decimals
    // there is no point and 100's zeros must stay.
    if (decimals > 0) {
        while (end[-1] == '0')
            --end;
        if (end[-1] == '.')
            --end;
    }
    text.append(buffer, end);
    text += unit;
}

// A hue that has no colour to turn is written as 0.
double shownHue(const ColourCoordinates &lch, double powerless)
{
    // The callers pass 0.0015 for lch() and 0.00002 for oklch(); an oklch chroma of 0.00001 shows
    // hue 0.
    return lch.second < powerless ? 0 : lch.third;
}

// ---- Formatting -------------------------------------------------------------------------

struct HueWhiteBlack {
    double hue, saturation, lightness, whiteness, blackness;
};

// Hue in degrees, the rest 0..1, from the 8-bit channels without rounding.
HueWhiteBlack cylindrical(TColor colour)
{
    const double r = redOf(colour) / 255.0, g = greenOf(colour) / 255.0, b = blueOf(colour) / 255.0;
    const double high = std::max({r, g, b}), low = std::min({r, g, b}), spread = high - low;
    double hue = 0;
    // Greys have spread 0 and keep hue 0. Blue (0, 0, 255) takes the last branch, (0 - 0) / 1 + 4
    // = 4, times 60 is 240; magenta (255, 0, 255) matches red first and fmod(-1 + 6, 6) gives 5,
    // so 300.
    if (spread > 0) {
        if (high == r)
            hue = std::fmod((g - b) / spread + 6, 6);
        else if (high == g)
            hue = (b - r) / spread + 2;
        else
            hue = (r - g) / spread + 4;
    }
    const double lightness = (high + low) / 2;
    // At lightness 0 or 1 the divisor would be zero, so saturation is 0; red (255, 0, 0) gives
    // lightness 0.5 and saturation 0.5 / 0.5 = 1.
    const double saturation =
        lightness == 0 || lightness == 1 ? 0 : (high - lightness) / std::min(lightness, 1 - lightness);
    // Whiteness is the smallest channel, blackness one minus the largest.
    return {hue * 60, saturation, lightness, low, 1 - high};
}

// Decimals enough for every 8-bit colour to read back as itself.
constexpr int kPercentDecimals = 2, kLabDecimals = 2, kOklabDecimals = 5, kHueDecimals = 2;

void appendComponents(std::string &text, CssFunction function, TColor colour)
{
    switch (function) {
    case CssFunction::Hsl:
    case CssFunction::Hwb: {
        // Both share the hue and write the last two as percentages: red formats as "hsl(0 100%
        // 50%)" or "hwb(0 0% 0%)".
        const HueWhiteBlack c = cylindrical(colour);
        const bool hsl = function == CssFunction::Hsl;
        appendNumber(text, c.hue, kHueDecimals);
        appendNumber(text, (hsl ? c.saturation : c.whiteness) * 100, kPercentDecimals, "%");
        appendNumber(text, (hsl ? c.lightness : c.blackness) * 100, kPercentDecimals, "%");
        return;
    }
    case CssFunction::Lab:
    case CssFunction::Oklab: {
        const bool ok = function == CssFunction::Oklab;
        const ColourCoordinates lab = ok ? SrgbToOklab(colour) : SrgbToLab(colour);
        // All three coordinates are bare numbers, five decimals for Oklab and two for Lab.
        for (const double v : {lab.first, lab.second, lab.third})
            appendNumber(text, v, ok ? kOklabDecimals : kLabDecimals);
        return;
    }
    case CssFunction::Lch:
    case CssFunction::Oklch: {
        const bool ok = function == CssFunction::Oklch;
        const ColourCoordinates lch = polar(ok ? SrgbToOklab(colour) : SrgbToLab(colour));
        appendNumber(text, lch.first, ok ? kOklabDecimals : kLabDecimals);
        appendNumber(text, lch.second, ok ? kOklabDecimals : kLabDecimals);
        appendNumber(text, shownHue(lch, ok ? 0.00002 : 0.0015), kHueDecimals);
        return;
    }
    }
}

constexpr std::array<std::string_view, 6> kFunctionNames{"hsl", "hwb", "lab", "lch", "oklab", "oklch"};

std::string_view nameOf(CssFunction function)
{
    // Indexed by the function's value, so this table's order must follow CssFunction's values.
    return kFunctionNames[static_cast<std::size_t>(function)];
}

// ---- Reading ------------------------------------------------------------------------------

constexpr std::size_t kLongestText = 256;

bool isBlank(char c)
{
    // Only these five are blanks; any other character belongs to a word.
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// ASCII letters in either case; `lower` is in lower case.
bool sameWord(std::string_view text, std::string_view lower)
{
    // ranges::equal also requires equal lengths, so "non" does not match "none"; only text is
    // lowered, so "NONE" matches.
    return std::ranges::equal(text, lower, [](char a, char b) { return (a >= 'A' && a <= 'Z' ? a + 32 : a) == b; });
}

// One component as written: a number with an optional unit ("%", a hue's
// "deg", "rad", "grad", "turn"), or "none".
struct Component {
    double value = 0;
    std::string_view unit;
    bool none = false;
};

std::optional<Component> readComponent(std::string_view token)
{
    Component c;
    // "none" is taken before any number is read, in either case.
    if (sameWord(token, "none")) {
        c.none = true;
        return c;
    }
    // from_chars does not accept a leading plus, so one is dropped here.
    if (!token.empty() && token.front() == '+')
        token.remove_prefix(1);
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), c.value);
    // Infinity and NaN, which from_chars can read, are refused.
    if (error != std::errc() || !std::isfinite(c.value))
        return std::nullopt;
    // Whatever follows the number is its unit, checked later: "50%" gives 50 and "%", "1e2deg"
    // gives 100 and "deg", while "5px" keeps "px" and then fails in amount or hueDegrees.
    c.unit = token.substr(static_cast<std::size_t>(end - token.data()));
    return c;
}

// A number or a percentage of `full`; nothing for any other unit.
std::optional<double> amount(const Component &c, double full)
{
    // "none" counts as 0; a percentage is a share of full, so 50% of 255 is 127.5.
    if (c.none)
        return 0.0;
    if (c.unit.empty())
        return c.value;
    if (c.unit == "%")
        return c.value / 100 * full;
    return std::nullopt;
}

std::optional<double> hueDegrees(const Component &c)
{
    if (c.none)
        return 0.0;
    // A bare number is degrees; a grad is 0.9 degree, so 100grad is 90, and 0.5turn is 180.
    if (c.unit.empty() || sameWord(c.unit, "deg"))
        return c.value;
    if (sameWord(c.unit, "rad"))
        return c.value * 180 / std::numbers::pi;
    if (sameWord(c.unit, "grad"))
        return c.value * 0.9;
    if (sameWord(c.unit, "turn"))
        return c.value * 360;
    return std::nullopt;
}

// The components and the alpha inside the parentheses: "a b c", "a b c / d",
// or for hsl() the legacy "a, b, c" and "a, b, c, d".
struct Arguments {
    // The three component words; alpha stays empty when no fourth field or slash was given.
    std::array<std::string_view, 3> parts;
    std::optional<std::string_view> alpha;
};

// Up to N words between blanks into `words`; their count, or N + 1 for more.
template <std::size_t N> std::size_t splitWords(std::string_view text, std::array<std::string_view, N> &words)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (isBlank(text[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && !isBlank(text[end]))
            ++end;
        // Returns at the (N + 1)th word without storing it, so words never overflows: N = 3 and "a
        // b c d" gives 4.
        if (count == N)
            return N + 1;
        words[count++] = text.substr(i, end - i);
        i = end;
    }
    return count;
}

// Fields between commas, each one word; the count, or 5 for too many or a
// field that is empty or two words.
std::size_t splitCommas(std::string_view text, std::array<std::string_view, 4> &fields)
{
    std::size_t count = 0;
    for (std::size_t begin = 0;;) {
        const std::size_t comma = text.find(',', begin);
        std::array<std::string_view, 1> field;
        // A field runs to the next comma, or to the end when find gives npos, since substr clamps
        // the length. It must be one word, so "0, 100% 50%" and a trailing comma's empty field
        // fail, and a fifth field fails before it is read.
        if (count == fields.size() || splitWords(text.substr(begin, comma - begin), field) != 1)
            return fields.size() + 1;
        fields[count++] = field[0];
        if (comma == std::string_view::npos)
            return count;
        begin = comma + 1;
    }
}

std::optional<Arguments> readArguments(std::string_view inside, bool commasAllowed)
{
    Arguments args;
    // Any comma selects the legacy syntax, where no slash is looked for; for functions that
    // disallow commas this fails.
    if (inside.find(',') != std::string_view::npos) {
        std::array<std::string_view, 4> fields;
        const std::size_t count = splitCommas(inside, fields);
        if (!commasAllowed || (count != 3 && count != 4))
            return std::nullopt;
        std::copy_n(fields.begin(), 3, args.parts.begin());
        if (count == 4)
            args.alpha = fields[3];
        return args;
    }
    // Without commas exactly three words lie before the first slash and, when there is a slash,
    // exactly one after it: "0 100% 50% / 0.5" gives alpha "0.5", and a slash with nothing after
    // it fails.
    const std::size_t slash = inside.find('/');
    if (splitWords(inside.substr(0, slash), args.parts) != 3)
        return std::nullopt;
    if (slash != std::string_view::npos) {
        std::array<std::string_view, 1> alpha;
        if (splitWords(inside.substr(slash + 1), alpha) != 1)
            return std::nullopt;
        args.alpha = alpha[0];
    }
    return args;
}

std::optional<int> readAlpha(std::string_view text)
{
    const auto c = readComponent(text);
    if (!c)
        return std::nullopt;
    const auto value = amount(*c, 1.0);
    if (!value)
        return std::nullopt;
    // A number 0..1 or a percentage, clamped and scaled: 50% gives 0.5, times 255 is 127.5,
    // rounded to 128; "none" gives 0.
    return static_cast<int>(std::lround(std::clamp(*value, 0.0, 1.0) * 255));
}

// The channels 0..1 of an HSL colour, as CSS Color 4 computes them.
Vector hslChannels(double hue, double saturation, double lightness)
{
    saturation = std::clamp(saturation, 0.0, 1.0);
    lightness = std::clamp(lightness, 0.0, 1.0);
    // Saturation and lightness are clamped and the hue wrapped into 0..360, so -30 becomes 330 and
    // 720 becomes 0.
    hue = std::fmod(std::fmod(hue, 360) + 360, 360);
    // Offsets 0, 8 and 4 give red, green and blue. At hue 0, saturation 1, lightness 0.5, red has
    // k = 0, min(-3, 9, 1) = -3 raised to -1, so 0.5 + 0.5 = 1; green has k = 8 and min 1, so 0.5
    // - 0.5 = 0.
    const auto channel = [&](double n) {
        const double k = std::fmod(n + hue / 30, 12);
        const double a = saturation * std::min(lightness, 1 - lightness);
        return lightness - a * std::max(-1.0, std::min({k - 3, 9 - k, 1.0}));
    };
    return {channel(0), channel(8), channel(4)};
}

Vector hwbChannels(double hue, double whiteness, double blackness)
{
    whiteness = std::clamp(whiteness, 0.0, 1.0);
    blackness = std::clamp(blackness, 0.0, 1.0);
    // Whiteness and blackness adding to 1 or more are scaled to sum 1 and give a grey: 60% and 60%
    // give 0.5.
    if (whiteness + blackness >= 1) {
        const double grey = whiteness / (whiteness + blackness);
        return {grey, grey, grey};
    }
    // Otherwise the pure hue is squeezed into the room between whiteness and one minus blackness.
    Vector channels = hslChannels(hue, 1, 0.5);
    for (double &c : channels)
        c = c * (1 - whiteness - blackness) + whiteness;
    return channels;
}

TColor colourOfChannels(const Vector &channels)
{
    return RGBToColor(channelOf(channels[0]), channelOf(channels[1]), channelOf(channels[2]));
}

// The colour of three components; nothing when one has the wrong unit.
std::optional<TColor> colourOf(CssFunction function, const std::array<Component, 3> &c)
{
    switch (function) {
    case CssFunction::Hsl:
    case CssFunction::Hwb: {
        const auto hue = hueDegrees(c[0]);
        // Both forms mean percent here: "50%" is 50 of 100 and a bare 50 is the same, each then
        // 0.5.
        const auto second = amount(c[1], 100), third = amount(c[2], 100);
        if (!hue || !second || !third)
            return std::nullopt;
        return colourOfChannels(function == CssFunction::Hsl ? hslChannels(*hue, *second / 100, *third / 100)
                                                             : hwbChannels(*hue, *second / 100, *third / 100));
    }
    case CssFunction::Lab:
    case CssFunction::Oklab: {
        const bool ok = function == CssFunction::Oklab;
        // A percentage is a share of a reference: for lab() lightness 100% is 100 and a, b 100% is
        // 125; for oklab() 1 and 0.4.
        const auto l = amount(c[0], ok ? 1 : 100), a = amount(c[1], ok ? 0.4 : 125), b = amount(c[2], ok ? 0.4 : 125);
        if (!l || !a || !b)
            return std::nullopt;
        return ok ? OklabToSrgb({*l, *a, *b}) : LabToSrgb({*l, *a, *b});
    }
    case CssFunction::Lch:
    case CssFunction::Oklch: {
        const bool ok = function == CssFunction::Oklch;
        // Chroma 100% is 150 for lch() and 0.4 for oklch(); the hue reads like hsl()'s.
        const auto l = amount(c[0], ok ? 1 : 100), chroma = amount(c[1], ok ? 0.4 : 150);
        const auto hue = hueDegrees(c[2]);
        if (!l || !chroma || !hue)
            return std::nullopt;
        const ColourCoordinates lab = rectangular({*l, *chroma, *hue});
        return ok ? OklabToSrgb(lab) : LabToSrgb(lab);
    }
    }
    // Reached only for a value outside the six functions.
    return std::nullopt;
}

// The text inside "name(" and ")", the name in either case, or inside
// "legacyName(" (hsla(), rgba()).
std::optional<std::string_view> insideOf(std::string_view text, std::string_view name, std::string_view legacyName = {})
{
    text = trimmed(text);
    for (const std::string_view candidate : {name, legacyName}) {
        const std::size_t open = candidate.size();
        // The name must touch "(" and the trimmed text must end in ")", so " HSLA(0, 1%, 2%) "
        // reads for hsl() while "hsl (...)" does not; an empty legacy name is skipped.
        if (!candidate.empty() && text.size() >= open + 2 && sameWord(text.substr(0, open), candidate) &&
            text[open] == '(' && text.back() == ')')
            return text.substr(open + 1, text.size() - open - 2);
    }
    return std::nullopt;
}

// The components of the arguments; nothing when one is no number.
std::optional<std::array<Component, 3>> componentsOf(const Arguments &args)
{
    std::array<Component, 3> components;
    // One component that is no number fails all three.
    for (std::size_t i = 0; i < 3; ++i) {
        const auto c = readComponent(args.parts[i]);
        if (!c)
            return std::nullopt;
        components[i] = *c;
    }
    return components;
}

// The colour read, with the alpha when the text gave one.
Result<CssColour> withAlpha(TColor colour, const Arguments &args, std::string_view name)
{
    CssColour read{colour, std::nullopt};
    if (args.alpha) {
        // A given but unreadable alpha fails the whole colour; no alpha leaves alpha empty.
        read.alpha = readAlpha(*args.alpha);
        if (!read.alpha)
            return Result<CssColour>::fail("not a CSS " + std::string(name) + "() colour");
    }
    return Result<CssColour>::ok(read);
}

} // namespace

ColourCoordinates SrgbToLab(TColor colour)
{
    // Linear light to XYZ, adapted to D50, then divided by the white: black gives f = 16/116 on
    // every axis, so lightness 0 and a, b 0.
    const Vector xyz = kD65ToD50 * (kLinearSrgbToXyz * linearOf(colour));
    Vector f{};
    for (std::size_t i = 0; i < 3; ++i) {
        const double v = xyz[i] / kD50White[i];
        f[i] = v > kEpsilon ? std::cbrt(v) : (kKappa * v + 16) / 116;
    }
    return {116 * f[1] - 16, 500 * (f[0] - f[1]), 200 * (f[1] - f[2])};
}

TColor LabToSrgb(const ColourCoordinates &lab)
{
    const double f1 = (lab.first + 16) / 116, f0 = lab.second / 500 + f1, f2 = f1 - lab.third / 200;
    const auto cubeOrLinear = [](double f) { return f * f * f > kEpsilon ? f * f * f : (116 * f - 16) / kKappa; };
    // Y is chosen on lightness above 8 (kKappa times kEpsilon), while X and Z test the cube of f.
    const double y = lab.first > kKappa * kEpsilon ? f1 * f1 * f1 : lab.first / kKappa;
    const Vector xyz{cubeOrLinear(f0) * kD50White[0], y * kD50White[1], cubeOrLinear(f2) * kD50White[2]};
    // XYZ is adapted back to D65 before leaving it; light outside sRGB is clipped per channel.
    return colourOfLinear(kXyzToLinearSrgb * (kD50ToD65 * xyz));
}

ColourCoordinates SrgbToOklab(TColor colour)
{
    Vector lms = kXyzToLms * (kLinearSrgbToXyz * linearOf(colour));
    // cbrt, unlike pow, keeps the sign of a negative value.
    for (double &v : lms)
        v = std::cbrt(v);
    const Vector lab = kLmsToOklab * lms;
    return {lab[0], lab[1], lab[2]};
}

TColor OklabToSrgb(const ColourCoordinates &oklab)
{
    Vector lms = kOklabToLms * Vector{oklab.first, oklab.second, oklab.third};
    for (double &v : lms)
        v = v * v * v;
    return colourOfLinear(kXyzToLinearSrgb * (kLmsToXyz * lms));
}

std::string FormatCssColour(TColor colour, int alpha, CssFunction function)
{
    std::string text;
    text.reserve(48);
    text += nameOf(function);
    text += '(';
    appendComponents(text, function, colour);
    // Alpha 255 or more writes no alpha; 128 writes " / 0.502" and 0 or less writes " / 0".
    if (alpha < 255) {
        text += " /";
        appendNumber(text, std::clamp(alpha, 0, 255) / 255.0, 3);
    }
    text += ')';
    return text;
}

Result<CssColour> ParseCssColour(std::string_view text, CssFunction function)
{
    const std::string_view name = nameOf(function);
    const bool hsl = function == CssFunction::Hsl;
    // Texts over 256 characters fail before scanning; only hsl() also accepts the legacy hsla(
    // name and commas.
    const auto inside = text.size() <= kLongestText ? insideOf(text, name, hsl ? "hsla" : "") : std::nullopt;
    const auto args = inside ? readArguments(*inside, hsl) : std::nullopt;
    const auto components = args ? componentsOf(*args) : std::nullopt;
    const auto colour = components ? colourOf(function, *components) : std::nullopt;
    // A failed step leaves an empty optional that each later step passes along, so every failure
    // gives this one message.
    if (!colour)
        return Result<CssColour>::fail("not a CSS " + std::string(name) + "() colour");
    return withAlpha(*colour, *args, name);
}

Result<CssColour> ParseCssRgb(std::string_view text)
{
    const auto inside = text.size() <= kLongestText ? insideOf(text, "rgb", "rgba") : std::nullopt;
    const auto args = inside ? readArguments(*inside, true) : std::nullopt;
    const auto components = args ? componentsOf(*args) : std::nullopt;
    std::array<int, 3> channels{};
    // Each channel is a number or a percentage of 255, clamped to 0..255 then rounded: 50% gives
    // 127.5 and then 128, "none" gives 0, any other unit fails.
    for (std::size_t i = 0; components && i < 3; ++i) {
        const auto value = amount((*components)[i], 255);
        if (!value)
            return Result<CssColour>::fail("not a CSS rgb() colour");
        channels[i] = static_cast<int>(std::lround(std::clamp(*value, 0.0, 255.0)));
    }
    // Checked after the loop, which does not run without components.
    if (!components)
        return Result<CssColour>::fail("not a CSS rgb() colour");
    return withAlpha(RGBToColor(channels[0], channels[1], channels[2]), *args, "rgb");
}

} // namespace tintorello
