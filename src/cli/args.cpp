// Argument helpers and the usage text of tintorello-cli.

#include "cli/args.h"

#include "model/quoted_text.h"

#include <algorithm>
#include <charconv>
#include <ostream>
#include <string>

namespace tintorello::cli {
namespace {

// Used with std::ranges::all_of before every hexadecimal std::from_chars call here, so a sign, a
// blank or a "0x" prefix never reaches the conversion.
bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Matches an argument against the exact option names, case-sensitively; nullptr means the argument
// is positional. When two specs share a name, the first one wins.
const OptionSpec *findOption(std::string_view argument, std::span<const OptionSpec> options)
{
    const auto it = std::ranges::find(options, argument, &OptionSpec::name);
    return it == options.end() ? nullptr : &*it;
}

} // namespace

// Removes at most one leading '#', so "##123456" leaves "#123456", which has a '#' among its six
// characters and is refused.
std::optional<TColor> parseColourArgument(std::string_view text)
{
    if (text.starts_with('#'))
        text.remove_prefix(1);
    if (text.size() != 6 || !std::ranges::all_of(text, isHexDigit))
        return std::nullopt;
    unsigned rgb = 0;
    // Six hexadecimal digits are at most 0xFFFFFF, which fits in unsigned, so the result of the
    // conversion is not checked; for example, "#FF8000" gives rgb 0xFF8000, with red in its top
    // byte.
    std::from_chars(text.data(), text.data() + text.size(), rgb, 16);
    // The argument is written red first; the colour value keeps red in the low byte.
    return RGBToColor(static_cast<int>(rgb >> 16), static_cast<int>(rgb >> 8), static_cast<int>(rgb));
}

// The digit count decides the form. Eight digits are split into six colour digits and two alpha
// digits; any other count goes whole, '#' included, to parseColourArgument. For example,
// "#11223380" gives colour "112233" and alpha 0x80 = 128.
std::optional<ColourWithAlpha> parseColourWithAlpha(std::string_view text)
{
    const std::string_view digits = text.starts_with('#') ? text.substr(1) : text;
    if (digits.size() != 8) {
        const auto colour = parseColourArgument(text);
        return colour ? std::optional(ColourWithAlpha{*colour, 255}) : std::nullopt;
    }
    // Only the six digits are passed, without '#', so the alpha digits are checked separately on
    // the next lines.
    const auto colour = parseColourArgument(digits.substr(0, 6));
    const std::string_view alphaDigits = digits.substr(6);
    if (!colour || !std::ranges::all_of(alphaDigits, isHexDigit))
        return std::nullopt;
    int alpha = 0;
    std::from_chars(alphaDigits.data(), alphaDigits.data() + alphaDigits.size(), alpha, 16);
    return ColourWithAlpha{*colour, alpha};
}

std::string formatColourArgument(TColor colour)
{
    return ColorToHTMLHex(colour);
}

// The digit test refuses "", "-1", "+5" and " 7", which from_chars alone would treat differently.
// Leading zeros pass: "0255" reads as 255. A value too large for int makes from_chars report an
// error, so it is refused as well. For example, "256" with max 255 gives nothing.
std::optional<int> parseDecimal(std::string_view text, int max)
{
    if (text.empty() || !std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    int value = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc{} || value > max)
        return std::nullopt;
    return value;
}

// Names are tried before digits. With an empty names list, the bound is -1, so every index is
// refused.
std::optional<int> parseIndexOrName(std::string_view text, std::span<const std::string_view> names)
{
    const auto named = std::ranges::find(names, text);
    if (named != names.end())
        return static_cast<int>(named - names.begin());
    return parseDecimal(text, static_cast<int>(names.size()) - 1);
}

bool ScannedArgs::has(std::string_view name) const
{
    // True for any occurrence, whether it is a flag or an option with a value.
    return std::ranges::find(options, name, &Option::name) != options.end();
}

std::optional<std::string> ScannedArgs::value(std::string_view name) const
{
    // Searches from the back, so "--sort hue --sort red" gives "red". A flag found this way gives
    // an empty string, not nothing.
    const auto last = std::ranges::find(options.rbegin(), options.rend(), name, &Option::name);
    if (last == options.rend())
        return std::nullopt;
    return last->value;
}

std::optional<ScannedArgs> scanArguments(Args args, std::span<const OptionSpec> options)
{
    ScannedArgs scanned;
    // An option that takes a value consumes the next argument whatever it is, so "--sort --html"
    // gives --sort the value "--html".
    for (auto it = args.begin(); it != args.end(); ++it) {
        const OptionSpec *option = findOption(*it, options);
        if (!option) {
            scanned.positional.push_back(*it);
            continue;
        }
        std::string value;
        if (option->takesValue) {
            // This is the only failure, and it always involves the last argument; scanCommand
            // relies on this to name the option.
            if (std::next(it) == args.end())
                return std::nullopt;
            value = *++it;
        }
        // The stored name views the spec's name, not the argument, so it lives as long as the
        // option table does.
        scanned.options.push_back({option->name, std::move(value)});
    }
    return scanned;
}

void printUsage(std::ostream &os)
{
    // The ranges 0..20 and 0..8 match the 21 notation names and 9 sort-key names that the
    // sub-commands accept.
    os << "tintorello-cli format NOTATION COLOUR [--alpha N] [--lower]\n"
          "tintorello-cli parse NOTATION TEXT\n"
          "tintorello-cli convert FROM TO TEXT [--alpha N] [--lower]\n"
          "tintorello-cli names [--html] [--sort KEY] [--ref COLOUR]\n"
          "tintorello-cli closest COLOUR [--html] [--sort KEY] [--ref COLOUR]\n"
          "tintorello-cli palette FILE [--to plt|gpl|css]\n"
          "tintorello-cli history [--settings FILE]\n"
          "tintorello-cli contrast FOREGROUND BACKGROUND\n"
          "tintorello-cli --help | --version\n"
          "\n"
          "NOTATION, FROM, TO: an index 0..20 or one of html, delphi, vb, cpp, rgb,\n"
          "    rgb-percent, hsl, hsv, cmy, cmyk, photoshop, powerbuilder, android,\n"
          "    css-rgba, rgb565, css-hsl, hwb, lab, lch, oklab, oklch\n"
          "COLOUR: #RRGGBB or RRGGBB (hexadecimal digits, either case)\n"
          "KEY: an index 0..8 or one of name, hue, saturation, value, red, green,\n"
          "    blue, brightness, similarity\n"
          "--alpha N: the alpha 0..255 written by the alpha notations and, below 255, by\n"
          "    the CSS functions css-hsl .. oklch (default 255)\n"
          "--lower: write hexadecimal letters in lower case\n"
          "FILE: a palette file (.plt or GIMP .gpl); --to prints it as that format writes it\n"
          "history: the colours last taken from the screen, newest first, in the program's\n"
          "    notation (HTML Hex when none is chosen); --settings reads that settings file\n"
          "    instead of the program's own\n"
          "contrast: the WCAG 2 contrast ratio of FOREGROUND (#RRGGBB, or #RRGGBBAA laid over\n"
          "    the background) on BACKGROUND (#RRGGBB), then the AA and AAA verdicts\n";
}

Result<ScannedArgs> scanCommand(std::string_view command, Args args, std::span<const OptionSpec> options,
                                std::size_t positionalCount)
{
    auto scanned = scanArguments(args, options);
    // A failed scan always ends with a value-taking option, so args.back() is that option. For
    // example, "closest #000000 --ref" gives "option --ref needs a value".
    if (!scanned)
        return Result<ScannedArgs>::fail("option " + args.back() + " needs a value");
    // Options do not count toward the positional count. For example, "closest --html" gives
    // "'closest' takes 1 argument(s) besides its options, 0 given".
    if (scanned->positional.size() != positionalCount)
        return Result<ScannedArgs>::fail("'" + std::string(command) + "' takes " + std::to_string(positionalCount) +
                                         " argument(s) besides its options, " +
                                         std::to_string(scanned->positional.size()) + " given");
    return Result<ScannedArgs>::ok(std::move(*scanned));
}

Result<TColor> readColourArgument(std::string_view text)
{
    if (const auto colour = parseColourArgument(text))
        return Result<TColor>::ok(*colour);
    return Result<TColor>::fail("'" + QuoteShort(text) + "' is not a colour; give #RRGGBB or RRGGBB");
}

Result<int> readChoice(std::string_view what, std::string_view text, std::span<const std::string_view> names)
{
    if (const auto index = parseIndexOrName(text, names))
        return Result<int>::ok(*index);
    // Lists every name in table order. For sort keys, this reads "give an index 0..8 or one of
    // name, hue, ...".
    std::string problem = "unknown " + std::string(what) + " '" + QuoteShort(text) + "'; give an index 0.." +
                          std::to_string(names.size() - 1) + " or one of ";
    for (std::size_t i = 0; i < names.size(); ++i)
        problem.append(i == 0 ? "" : ", ").append(names[i]);
    return Result<int>::fail(problem);
}

int usageError(std::ostream &err, std::string_view problem)
{
    // A blank line separates the problem from the usage text that follows it.
    err << "tintorello-cli: " << problem << "\n\n";
    printUsage(err);
    return 2;
}

} // namespace tintorello::cli
