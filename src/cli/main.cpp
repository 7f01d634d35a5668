// tintorello-cli: the colour model on the command line.

#include "cli/args.h"
#include "cli/commands.h"
#include "cli/untranslated_output.h"
#include "model/quoted_text.h"
#include "version.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

using tintorello::cli::Args;

struct Command {
    std::string_view name;
    int (*run)(Args args, std::ostream &out, std::ostream &err);
};

constexpr std::array<Command, 8> kCommands{{
    {"format", tintorello::cli::runFormat},
    {"parse", tintorello::cli::runParse},
    {"convert", tintorello::cli::runConvert},
    {"names", tintorello::cli::runNames},
    {"closest", tintorello::cli::runClosest},
    {"palette", tintorello::cli::runPalette},
    {"history", tintorello::cli::runHistory},
    {"contrast", tintorello::cli::runContrast},
}};

int dispatch(Args args, std::ostream &out, std::ostream &err)
{
    if (args.empty())
        return tintorello::cli::usageError(err, "no sub-command given");
    const std::string_view first = args.front();
    if (args.size() == 1 && first == "--help") {
        tintorello::cli::printUsage(out);
        return 0;
    }
    if (args.size() == 1 && first == "--version") {
        out << "tintorello-cli " << TINTORELLO_VERSION << '\n';
        return 0;
    }
    const auto command = std::ranges::find(kCommands, first, &Command::name);
    if (command == kCommands.end())
        return tintorello::cli::usageError(err, "unknown sub-command '" + tintorello::QuoteShort(first) + "'");
    return command->run(args.subspan(1), out, err);
}

// All of the text on stdout; false, with errno telling why, when it could not be written.
bool writeToStdout(std::string_view text)
{
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0;
}

} // namespace

int main(int argc, char **argv)
{
    tintorello::cli::leaveLineEndsAlone();
    const std::vector<std::string> args(argv + 1, argv + argc);
    // The output is gathered and written at once, so a failure to write it
    // (a full disk, a closed stdout) is caught here and reported.
    std::ostringstream out;
    const int status = dispatch(args, out, std::cerr);
    if (!writeToStdout(out.view())) {
        std::cerr << "cannot write the output: " << std::generic_category().message(errno) << '\n';
        return 1;
    }
    return status;
}
