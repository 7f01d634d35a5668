#pragma once
// Argument helpers shared by the tintorello-cli sub-commands: colour
// arguments, "index or name" choices and option scanning.

#include "cli/commands.h"
#include "model/colour.h"
#include "model/result.h"

#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tintorello::cli {

// "#RRGGBB" or "RRGGBB" (hex digits either case) -> colour; nothing otherwise.
std::optional<TColor> parseColourArgument(std::string_view text);
// "#RRGGBB" upper case.
std::string formatColourArgument(TColor colour);

// "#RRGGBBAA" or "RRGGBBAA" (alpha last, as CSS writes it), or a colour
// argument without alpha (then 255); nothing otherwise.
struct ColourWithAlpha {
    TColor colour;
    int alpha;
};
std::optional<ColourWithAlpha> parseColourWithAlpha(std::string_view text);

// Plain decimal digits (no sign, no blanks) with a value 0..max; nothing otherwise.
std::optional<int> parseDecimal(std::string_view text, int max);

// A choice given either as its index (decimal digits only, 0..names.size()-1)
// or as one of the names (exact, case-sensitive); nothing otherwise.
std::optional<int> parseIndexOrName(std::string_view text, std::span<const std::string_view> names);

// An option a sub-command accepts, e.g. {"--sort", true} or {"--html", false}.
struct OptionSpec {
    std::string_view name;
    bool takesValue;
};

// The arguments of one sub-command split into options and positional ones.
struct ScannedArgs {
    struct Option {
        std::string_view name;
        std::string value; // empty for a flag
    };
    std::vector<std::string> positional;
    std::vector<Option> options; // in command-line order

    bool has(std::string_view name) const;
    // The value of the last occurrence of the option, nothing when absent.
    std::optional<std::string> value(std::string_view name) const;
};

// Only arguments that equal an option's exact name are options; everything
// else (including texts such as "-1" or "--other") is positional, because a
// colour code may start with a sign. Nothing when an option that takes a
// value comes last without one.
std::optional<ScannedArgs> scanArguments(Args args, std::span<const OptionSpec> options);

// The arguments of one sub-command with exactly positionalCount positional
// ones; else why not, in a line for usageError.
Result<ScannedArgs> scanCommand(std::string_view command, Args args, std::span<const OptionSpec> options,
                                std::size_t positionalCount);
// A colour argument, or why the text is none.
Result<TColor> readColourArgument(std::string_view text);
// A choice by index or name, or a line naming the text and the choices ("notation", "sort key").
Result<int> readChoice(std::string_view what, std::string_view text, std::span<const std::string_view> names);

// Prints "tintorello-cli: <problem>" and the usage to err, and returns the
// usage-error exit status 2.
int usageError(std::ostream &err, std::string_view problem);

} // namespace tintorello::cli
