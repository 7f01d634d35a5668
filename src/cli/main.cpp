// tintorello-cli: the colour model on the command line.

#include "cli/args.h"
#include "cli/commands.h"
#include "version.h"

#include <algorithm>
#include <array>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using tintorello::cli::Args;

struct Command {
    std::string_view name;
    int (*run)(Args args, std::ostream &out, std::ostream &err);
};

constexpr std::array<Command, 5> kCommands{{
    {"format", tintorello::cli::runFormat},
    {"parse", tintorello::cli::runParse},
    {"convert", tintorello::cli::runConvert},
    {"names", tintorello::cli::runNames},
    {"closest", tintorello::cli::runClosest},
}};

int dispatch(Args args, std::ostream &out, std::ostream &err)
{
    if (args.empty())
        return tintorello::cli::usageError(err);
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
        return tintorello::cli::usageError(err);
    return command->run(args.subspan(1), out, err);
}

} // namespace

int main(int argc, char **argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    return dispatch(args, std::cout, std::cerr);
}
