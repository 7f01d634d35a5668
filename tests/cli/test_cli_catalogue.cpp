// End-to-end runs of "tintorello-cli names" and "tintorello-cli closest".

#include "cli/run_cli.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// Every printed row ends in a newline, so the count of '\n' is the row count.
std::size_t LineCount(const std::string &text)
{
    return static_cast<std::size_t>(std::ranges::count(text, '\n'));
}

TEST(CliCatalogue, ClosestFindsDarkOrangeInTheHtmlTable)
{
    // Output is name, hex and distance separated by tabs; 12.00 is the plain RGB distance, because
    // FF8000 and FF8C00 differ only in green, by 0x0C.
    const CliRun run = runCli({"closest", "FF8000", "--html"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "DarkOrange\t#FF8C00\t12.00\n");
}

TEST(CliCatalogue, ClosestAnswersFromTheChosenDisplayOrder)
{
    // CornflowerBlue and SteelBlue lie equally far away: the first one shown wins.
    EXPECT_EQ(runCli({"closest", "5599CC", "--html"}).out, "CornflowerBlue\t#6495ED\t36.47\n");
    // Both are sqrt(1330) = 36.47 from 5599CC (15, 4, 33 apart and 15, 23, 24 apart), so sorting
    // by value puts SteelBlue first and the tie goes to it.
    EXPECT_EQ(runCli({"closest", "5599CC", "--html", "--sort", "value"}).out, "SteelBlue\t#4682B4\t36.47\n");
    // Without --html the default table answers, a lowercase code with # is accepted, and an exact
    // match prints 0.00.
    EXPECT_EQ(runCli({"closest", "#faebd7"}).out, "Antique white\t#FAEBD7\t0.00\n");
}

TEST(CliCatalogue, NamesListsTheSortedTable)
{
    const CliRun run = runCli({"names", "--html", "--sort", "hue"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.out.starts_with("Black\t#000000\nDimGray\t#696969\nGray\t#808080\nDarkGray\t#A9A9A9\n"))
        << run.out.substr(0, 200);
    // Similarity sorts by distance from the --ref colour, nearest first.
    EXPECT_TRUE(runCli({"names", "--html", "--sort", "similarity", "--ref", "FF8000"})
                    .out.starts_with("DarkOrange\t#FF8C00\nOrange\t#FFA500\n"));
}

TEST(CliCatalogue, NamesPrintsEveryRowOfTheTable)
{
    const CliRun named = runCli({"names"});
    // The default table has 1569 rows against the HTML table's 139, and names keep their UTF-8
    // text.
    EXPECT_EQ(LineCount(named.out), 1569u);
    EXPECT_TRUE(named.out.starts_with("Absolute Zero\t#0048BA\n"));
    EXPECT_NE(named.out.find("\nCaf\u00E9 Noir\t#4B3621\n"), std::string::npos);
    const CliRun html = runCli({"names", "--html"});
    EXPECT_EQ(LineCount(html.out), 139u);
    // The HTML table's names are printed with a trailing space before the tab.
    EXPECT_NE(html.out.find("\nIndianRed \t#CD5C5C\nIndigo \t#4B0082\n"), std::string::npos);
}

TEST(CliCatalogue, UsageErrorsNameTheBadArgument)
{
    const std::string keys =
        "give an index 0..8 or one of name, hue, saturation, value, red, green, blue, brightness, similarity";
    const struct {
        std::vector<std::string> args;
        std::string problem;
    } cases[] = {
        {{"names", "extra"}, "'names' takes 0 argument(s) besides its options, 1 given"},
        {{"names", "--sort"}, "option --sort needs a value"},
        {{"names", "--sort", "9"}, "unknown sort key '9'; " + keys},
        {{"names", "--sort", "Hue"}, "unknown sort key 'Hue'; " + keys},
        {{"names", "--ref", "12345"}, "'12345' is not a colour; give #RRGGBB or RRGGBB"},
        {{"closest"}, "'closest' takes 1 argument(s) besides its options, 0 given"},
        {{"closest", "FF8000", "00"}, "'closest' takes 1 argument(s) besides its options, 2 given"},
        {{"closest", "GG0000"}, "'GG0000' is not a colour; give #RRGGBB or RRGGBB"},
        {{"closest", "FF8000", "--ref", "#FF80"}, "'#FF80' is not a colour; give #RRGGBB or RRGGBB"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.problem);
        const CliRun run = runCli(c.args);
        // Usage errors exit with 2 and print nothing on stdout.
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(run.out.empty());
        // The first stderr line is the problem with the program's prefix; the usage text follows
        // on later lines.
        EXPECT_EQ(run.err.substr(0, run.err.find('\n')), "tintorello-cli: " + c.problem);
        EXPECT_NE(run.err.find("tintorello-cli closest COLOUR"), std::string::npos);
    }
}

} // namespace
