// "tintorello-cli history": the real binary on settings files.

#include "model/notation.h"
#include "run_cli.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class CliHistory : public testing::Test {
protected:
    // The folder name carries the process id so concurrent test runs never share files, and it is
    // cleared first in case an earlier run left it behind.
    void SetUp() override
    {
        folder = fs::temp_directory_path() / ("tintorello-cli-history-" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string write(const std::string &name, const std::string &bytes) const
    {
        const fs::path path = folder / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
    static CliRun history(const std::string &settings) { return runCli({"history", "--settings", settings}); }

    fs::path folder;
};

// As the program writes it: CR LF, colours by name or as decimal BGR.
const std::string kThreePicks = "[Tintorello]\r\nuppercase=TRUE\r\n\r\n[PickHistory]\r\nColor0=clBlack\r\n"
                                "Color1=255\r\nColor2=12876602\r\n\r\n";

TEST_F(CliHistory, PrintsThePicksNewestFirstInTheProgramsNotation)
{
    // Colours are stored as decimal BGR, so 255 prints as #FF0000 and 12876602 (0xC47B3A) as
    // #3A7BC4; entries print in the order Color0, Color1, Color2.
    CliRun run = history(write("Tintorello.ini", kThreePicks));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "#000000\n#FF0000\n#3A7BC4\n") << "HTML Hex while no notation is chosen";
    EXPECT_EQ(run.err, "");

    // substr(14) drops the leading "[Tintorello]\r\n", so the notation key joins the rest of the
    // file under a single section header.
    run = history(write("chosen.ini", "[Tintorello]\r\ncbxDisplay_ItemIndex=4\r\n" + kThreePicks.substr(14)));
    const auto rgb = [](tintorello::TColor c) {
        return tintorello::FormatColorCode(c, tintorello::NotationIndex::RGBValues, 255, true) + "\n";
    };
    // The expected lines come from the program's own formatter. TColor is BGR here too, so
    // 0x0000FF is the red pick.
    EXPECT_EQ(run.out, rgb(0) + rgb(0x0000FF) + rgb(0xC47B3A)) << "the notation chosen in the window";
}

TEST_F(CliHistory, AFileWithoutPicksOrNoFilePrintsNothing)
{
    // A file with no [PickHistory] section and a path with no file behave alike: exit 0 and no
    // output at all.
    for (const std::string &path :
         {write("older.ini", "[Tintorello]\r\nlayout=2\r\n"), (folder / "absent.ini").string()}) {
        const CliRun run = history(path);
        EXPECT_EQ(run.status, 0) << path;
        EXPECT_EQ(run.out, "") << path;
        EXPECT_EQ(run.err, "") << path;
    }
}

// A FIFO is refused at once, never waited on.
TEST_F(CliHistory, WhatIsNoRegularFileIsRefusedWithAMessage)
{
    const fs::path fifo = folder / "fifo.ini";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const fs::path &path : {fifo, folder}) {
        const CliRun run = history(path.string());
        // Both a FIFO and a directory give exit 1 and a message that names the path.
        EXPECT_EQ(run.status, 1) << path;
        EXPECT_EQ(run.out, "") << path;
        EXPECT_NE(run.err.find(path.filename().string()), std::string::npos) << run.err;
    }
}

// Without --settings it reads the file the program beside it uses.
TEST_F(CliHistory, ReadsTheSettingsFileBesideItself)
{
    const fs::path copy = folder / "tintorello-cli";
    // The copied binary finds Tintorello.ini in its own folder, so no --settings option is given.
    fs::copy_file(TINTORELLO_CLI, copy);
    write("Tintorello.ini", kThreePicks);
    const CliRun run = runCli({"history"}, CliStdout::Captured, copy.string());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "#000000\n#FF0000\n#3A7BC4\n");
}

} // namespace
