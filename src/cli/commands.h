#pragma once
// Sub-commands of tintorello-cli. Each takes the arguments after its name and
// returns the process exit status: 0 done, 1 a text that does not read,
// 2 a usage error (usage already printed to err).

#include <iosfwd>
#include <span>
#include <string>

namespace tintorello::cli {

using Args = std::span<const std::string>;

int runFormat(Args args, std::ostream &out, std::ostream &err);
int runParse(Args args, std::ostream &out, std::ostream &err);
int runConvert(Args args, std::ostream &out, std::ostream &err);
int runNames(Args args, std::ostream &out, std::ostream &err);
int runClosest(Args args, std::ostream &out, std::ostream &err);
int runPalette(Args args, std::ostream &out, std::ostream &err);
int runHistory(Args args, std::ostream &out, std::ostream &err);
int runContrast(Args args, std::ostream &out, std::ostream &err);

// Prints the usage of every sub-command; used for --help and usage errors.
void printUsage(std::ostream &os);

} // namespace tintorello::cli
