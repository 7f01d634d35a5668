// "tintorello-cli contrast": the real binary.

#include "run_cli.h"

#include <gtest/gtest.h>

namespace {

TEST(CliContrast, PrintsTheRatioThenTheFourVerdicts)
{
    const struct {
        const char *foreground, *background, *out;
    } cases[] = {
        {"#777777", "#FFFFFF",
         "4.48\nAA normal text: fail\nAA large text: pass\nAAA normal text: fail\nAAA large text: fail\n"},
        {"000000", "ffffff",
         "21.00\nAA normal text: pass\nAA large text: pass\nAAA normal text: pass\nAAA large text: pass\n"},
        {"#00000080", "#FFFFFF",
         "4.00\nAA normal text: fail\nAA large text: pass\nAAA normal text: fail\nAAA large text: fail\n"},
    };
    for (const auto &c : cases) {
        const CliRun run = runCli({"contrast", c.foreground, c.background});
        EXPECT_EQ(run.status, 0) << c.foreground;
        EXPECT_EQ(run.out, c.out) << c.foreground;
        EXPECT_EQ(run.err, "");
    }
}

TEST(CliContrast, WhatIsNoColourIsAUsageError)
{
    // A three-digit code, a background with alpha and a missing colour are each refused with exit
    // 2 and the contrast usage line.
    for (const std::vector<std::string> &args : std::vector<std::vector<std::string>>{
             {"contrast", "#FFF", "#000000"}, {"contrast", "#000000", "#00000080"}, {"contrast", "#000000"}}) {
        const CliRun run = runCli(args);
        EXPECT_EQ(run.status, 2) << args[1];
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("tintorello-cli contrast FOREGROUND BACKGROUND"), std::string::npos);
    }
}

} // namespace
