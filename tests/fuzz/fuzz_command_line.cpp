// The command lines of both programs, arguments separated by NUL bytes. The
// first byte picks the window's start-up scan, the option scan of
// tintorello-cli or one of its colour sub-commands (the catalogue's print all
// 1569 names whatever they are given, and "palette" opens the file it names).

#include "app/startup.h"
#include "cli/args.h"
#include "cli/commands.h"
#include "fuzz_support.h"

#include <algorithm>
#include <array>
#include <sstream>

using namespace tintorello;
using fuzz::require;

namespace {

// Only the start-up scan runs here; the colour it picks must be one of the arguments given, and
// ParseParamColor is called only to exercise it, with its result dropped.
void ScanWindowArguments(const std::vector<std::string> &arguments)
{
    const StartupOptions options = ScanArguments(arguments);
    if (options.colour.empty())
        return;
    require(std::find(arguments.begin(), arguments.end(), options.colour) != arguments.end(),
            "the colour argument is one of the arguments");
    (void)ParseParamColor(options.colour);
}

void RunCliCommand(int which, const std::vector<std::string> &arguments)
{
    using Run = int (*)(cli::Args, std::ostream &, std::ostream &);
    // Indexed by which, which main sends here only for 0, 1 or 2; 3 and 4 are handled before the
    // default case.
    constexpr std::array<Run, 3> kCommands{cli::runFormat, cli::runParse, cli::runConvert};
    std::ostringstream out;
    std::ostringstream err;
    const int status = kCommands[static_cast<std::size_t>(which)](arguments, out, err);
    require(status >= 0 && status <= 2, "a sub-command ends with status 0, 1 or 2");
    // Each failing status needs text on stderr, and success needs stderr to be empty.
    require(status == 0 || !err.str().empty(), "a failing sub-command says why");
    require(status != 0 || err.str().empty(), "a sub-command that succeeds says nothing on stderr");
}

void ScanCliOptions(const std::vector<std::string> &arguments)
{
    // "--html" takes no value and the other two take one, which is why each option found counts 1
    // or 2 below.
    constexpr std::array<cli::OptionSpec, 3> kOptions{{{"--sort", true}, {"--html", false}, {"--ref", true}}};
    const auto scanned = cli::scanArguments(arguments, kOptions);
    if (!scanned)
        return;
    std::size_t taken = scanned->positional.size();
    for (const auto &option : scanned->options)
        taken += option.name == "--html" ? 1 : 2;
    // For instance, "--sort name x --html" gives one positional, plus 2 for --sort and 1 for
    // --html: 4, one for each argument.
    require(taken == arguments.size(), "every argument is an option, its value or positional, once");
}

void ReadColourArgument(std::string_view text)
{
    if (const auto colour = cli::parseColourArgument(text))
        require(cli::parseColourArgument(cli::formatColourArgument(*colour)) == colour,
                "a colour argument writes out and reads back the same");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::vector<std::string> arguments = fuzz::fieldsOf(fuzz::asText(data + 1, size - 1));
    // The first byte mod 5 picks the target: byte 7 gives 2 (runConvert), byte 8 gives 3 (the
    // window scan plus a read of the first argument as a colour argument).
    switch (const int which = data[0] % 5) {
    case 3:
        ScanWindowArguments(arguments);
        ReadColourArgument(arguments.front());
        break;
    case 4:
        ScanCliOptions(arguments);
        break;
    default:
        RunCliCommand(which, arguments);
    }
    return 0;
}
