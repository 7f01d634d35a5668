// The notation sub-commands of tintorello-cli: format, parse and convert.

#include "cli/args.h"
#include "cli/commands.h"
#include "model/notation.h"
#include "model/quoted_text.h"

#include <array>
#include <ostream>

namespace tintorello::cli {
namespace {

// Command-line names of the notations, in index order.
constexpr std::array<std::string_view, kNotationCount> kNotationNames{
    "html",   "delphi",  "vb",   "cpp",       "rgb",          "rgb-percent", "hsl",
    "hsv",    "cmy",     "cmyk", "photoshop", "powerbuilder", "android",     "css-rgba",
    "rgb565", "css-hsl", "hwb",  "lab",       "lch",          "oklab",       "oklch",
};

// Used by "format" and "convert". "parse" passes an empty table, so there --alpha and --lower are
// positional text.
constexpr std::array<OptionSpec, 2> kFormatOptions{{{"--alpha", true}, {"--lower", false}}};

constexpr int kOpaque = 255;

// Accepts an index 0..20 or a name. kNotationNames is in index order, so the chosen position goes
// straight to NotationFromIndex.
Result<NotationIndex> readNotation(std::string_view text)
{
    const auto index = readChoice("notation", text, kNotationNames);
    if (!index)
        return Result<NotationIndex>::fail(index.error());
    return Result<NotationIndex>::ok(NotationFromIndex(*index));
}

// alpha stays empty when --alpha is absent, so "convert" can tell "not asked" from an explicit
// 255.
struct FormatOptions {
    std::optional<int> alpha;
    bool upperCase = true;
};

Result<FormatOptions> readFormatOptions(const ScannedArgs &args)
{
    FormatOptions options;
    // Upper case unless --lower appears anywhere among the options.
    options.upperCase = !args.has("--lower");
    if (const auto alphaText = args.value("--alpha")) {
        // parseDecimal refuses "-1", "256" and "0x80", so the message names the text that was
        // refused.
        options.alpha = parseDecimal(*alphaText, 255);
        if (!options.alpha)
            return Result<FormatOptions>::fail("--alpha takes a number 0..255, not '" + QuoteShort(*alphaText) + "'");
    }
    return Result<FormatOptions>::ok(options);
}

// The arguments of one sub-command: its positional arguments, of an exact count,
// and the format options when the sub-command takes them.
struct Arguments {
    std::vector<std::string> positional;
    FormatOptions format;
};

// readFormatOptions runs for every sub-command. For "parse" no format option can be scanned, so
// the defaults stay.
Result<Arguments> readArguments(std::string_view command, Args args, std::size_t positionalCount,
                                std::span<const OptionSpec> options)
{
    const auto scanned = scanCommand(command, args, options, positionalCount);
    if (!scanned)
        return Result<Arguments>::fail(scanned.error());
    const auto format = readFormatOptions(*scanned);
    if (!format)
        return Result<Arguments>::fail(format.error());
    return Result<Arguments>::ok(Arguments{scanned->positional, *format});
}

// Reads a code, or says on err why it does not read.
std::optional<ColorCode> readCode(std::string_view text, NotationIndex notation, std::ostream &err)
{
    const auto code = ParseColorCode(text, notation);
    if (!code) {
        // The reason quotes its part of the text escaped already.
        err << "cannot read \"" << QuoteShort(text) << "\" as " << NotationCaption(notation) << ": " << code.error()
            << '\n';
        return std::nullopt;
    }
    return *code;
}

} // namespace

// Checks run in order: argument count, notation, colour. The first failure is the one reported.
int runFormat(Args args, std::ostream &out, std::ostream &err)
{
    const auto arguments = readArguments("format", args, 2, kFormatOptions);
    if (!arguments)
        return usageError(err, arguments.error());
    const auto notation = readNotation(arguments->positional[0]);
    if (!notation)
        return usageError(err, notation.error());
    const auto colour = readColourArgument(arguments->positional[1]);
    if (!colour)
        return usageError(err, colour.error());
    const FormatOptions &format = arguments->format;
    // Without --alpha, the colour is formatted as opaque.
    out << FormatColorCode(*colour, *notation, format.alpha.value_or(kOpaque), format.upperCase) << '\n';
    return 0;
}

int runParse(Args args, std::ostream &out, std::ostream &err)
{
    const auto arguments = readArguments("parse", args, 2, {});
    if (!arguments)
        return usageError(err, arguments.error());
    const auto notation = readNotation(arguments->positional[0]);
    if (!notation)
        return usageError(err, notation.error());
    const auto code = readCode(arguments->positional[1], *notation, err);
    if (!code)
        return 1;
    // Prints "#RRGGBB", then " alpha=N" only when the parsed text carried an alpha.
    out << formatColourArgument(code->color);
    if (code->alpha)
        out << " alpha=" << *code->alpha;
    out << '\n';
    return 0;
}

int runConvert(Args args, std::ostream &out, std::ostream &err)
{
    const auto arguments = readArguments("convert", args, 3, kFormatOptions);
    if (!arguments)
        return usageError(err, arguments.error());
    const auto from = readNotation(arguments->positional[0]);
    if (!from)
        return usageError(err, from.error());
    const auto to = readNotation(arguments->positional[1]);
    if (!to)
        return usageError(err, to.error());
    // The text is read in the FROM notation. Its colour and alpha are then written in the TO
    // notation.
    const auto code = readCode(arguments->positional[2], *from, err);
    if (!code)
        return 1;
    // An alpha the text carries wins over the one asked for.
    const FormatOptions &format = arguments->format;
    // For example, text carrying alpha 128 with --alpha 200 gives 128. Text without alpha and no
    // --alpha gives 255.
    const int alpha = code->alpha.value_or(format.alpha.value_or(kOpaque));
    out << FormatColorCode(code->color, *to, alpha, format.upperCase) << '\n';
    return 0;
}

} // namespace tintorello::cli
