// "tintorello-cli palette": the real binary on the palette fixture files.

#include "run_cli.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

// Paths are built from the fixture directory macro, so the tests run from any working directory.
std::string fixture(const std::string &name)
{
    return std::string(TINTORELLO_PALETTE_FIXTURES) + "/" + name;
}

std::string fixtureBytes(const std::string &name)
{
    // Binary mode keeps line endings such as CRLF byte for byte. A file that cannot be opened
    // yields an empty string.
    std::ifstream file(fixture(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Ten colours of the designed palette. A file that loads six slots keeps these for the remaining
// ten of sixteen.
const std::string kDesignedTail = "#F0EAD6\n#FDF5E6\n#F4CA16\n#F07427\n#EB4C42\n#CC397B\n#9457EB\n#318CE7\n"
                                  "#20B2AA\n#50C878\n";

TEST(CliPalette, PrintsTheSlotsLoadedOverTheDesignedOnes)
{
    const CliRun run = runCli({"palette", fixture("six_lines.plt")});
    EXPECT_EQ(run.status, 0);
    // Six loaded colours, then the ten designed ones: sixteen lines in all.
    EXPECT_EQ(run.out, "#FF0000\n#00FF00\n#0000FF\n#563412\n#FFFFFF\n#000000\n" + kDesignedTail);
    EXPECT_EQ(run.err, "");
}

// Values that are no plain colour are printed as a palette file keeps them.
TEST(CliPalette, PrintsSpecialValuesAsThePaletteFileDoes)
{
    const CliRun run = runCli({"palette", fixture("utf16le_bom.plt")});
    EXPECT_EQ(run.status, 0);
    // Slots holding named system colours or $FFFFFFFF are printed in that form rather than
    // converted to #RRGGBB.
    EXPECT_EQ(run.out, "#FF0000\n#00FF00\n#FF8040\nclScrollBar\n#FFFFFF\n$FFFFFFFF\n#000080\n#008080\n#030201\n"
                       "#FFFF00\n#00FFFF\n#808000\n#808080\n#C0C0C0\n#800000\nclBtnFace\n");
}

TEST(CliPalette, WritesTheBytesOfEachFormat)
{
    // Converting the designed plt to each format must match that format's fixture byte for byte.
    for (const char *format : {"plt", "gpl", "css"}) {
        const CliRun run = runCli({"palette", fixture("designed.plt"), "--to", format});
        EXPECT_EQ(run.status, 0) << format;
        EXPECT_EQ(run.out, fixtureBytes(std::string("designed.") + format)) << format;
    }
    // Converting back from gpl restores the plt bytes exactly.
    EXPECT_EQ(runCli({"palette", fixture("designed.gpl"), "--to", "plt"}).out, fixtureBytes("designed.plt"));
}

TEST(CliPalette, ALoadThatStopsPrintsItsMessageAndNothingElse)
{
    struct Case {
        const char *file;
        const char *message;
    };
    // A missing file's message ends in system-dependent text, so only its prefix is checked (empty
    // message).
    for (const Case &c : {Case{"five_lines.plt", "List index out of bounds (5)\n"},
                          Case{"hash_red.plt", "'#FF0000' is not a valid integer value\n"}, Case{"missing.plt", ""}}) {
        const CliRun run = runCli({"palette", fixture(c.file)});
        EXPECT_EQ(run.status, 1) << c.file;
        EXPECT_EQ(run.out, "") << c.file;
        if (*c.message)
            EXPECT_EQ(run.err, c.message) << c.file;
        else
            EXPECT_EQ(run.err.rfind("Cannot open file \"", 0), 0u) << run.err;
    }
    EXPECT_EQ(runCli({"palette", fixture("bad_line_10.plt")}).status, 0) << "a quiet end after line 6";
}

// What is no palette file is refused at once with a message, never read whole.
TEST(CliPalette, AFolderADeviceAndAHugeFileAreRefused)
{
    const std::string huge = testing::TempDir() + "/huge.plt";
    {
        std::ofstream file(huge, std::ios::binary);
        // 3 << 20 = 3 MiB of 'x' after a valid first line, which puts the file over the 1 MB
        // limit.
        file << "clRed\r\n" << std::string(3 << 20, 'x') << "\r\n";
    }
    const std::string longLine = testing::TempDir() + "/long_line.plt";
    {
        std::ofstream file(longLine, std::ios::binary);
        // 500,000 bytes stay under the size limit, so this file is opened and fails on its long
        // second line.
        file << "clRed\r\n\x1B[31m" << std::string(500'000, 'y') << "\r\n";
    }
    struct Case {
        std::string file, message;
    };
    // The fixture directory itself serves as the folder, and /dev/zero as the device, which gets
    // the size message.
    for (const Case &c : {Case{TINTORELLO_PALETTE_FIXTURES, "It is a folder."},
                          Case{"/dev/zero", "It is larger than 1 MB, which no palette file is."},
                          Case{huge, "It is larger than 1 MB, which no palette file is."}}) {
        const CliRun run = runCli({"palette", c.file});
        EXPECT_EQ(run.status, 1) << c.file;
        // The exact message: the path as given, quoted, then the reason.
        EXPECT_EQ(run.err, "Cannot open file \"" + c.file + "\". " + c.message + "\n") << c.file;
    }
    const CliRun run = runCli({"palette", longLine});
    EXPECT_EQ(run.status, 1);
    // The quoted line is cut to the escaped escape sequence plus 75 'y's and an ellipsis, so one
    // line cannot flood stderr.
    EXPECT_EQ(run.err, "'\\x1B[31m" + std::string(75, 'y') + "…' is not a valid integer value\n");
}

TEST(CliPalette, UsageErrorsNameTheBadArgument)
{
    const struct {
        std::vector<std::string> args;
        std::string problem;
    } cases[] = {
        {{"palette"}, "'palette' takes 1 argument(s) besides its options, 0 given"},
        {{"palette", fixture("six_lines.plt"), "--to", "svg"}, "unknown palette format 'svg'; give plt, gpl or css"},
        {{"palette", fixture("six_lines.plt"), "--to"}, "option --to needs a value"},
    };
    for (const auto &c : cases) {
        const CliRun run = runCli(c.args);
        // Usage errors exit with 2, as for the notation commands.
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err.substr(0, run.err.find('\n')), "tintorello-cli: " + c.problem);
    }
}

} // namespace
