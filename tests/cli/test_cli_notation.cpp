// End-to-end runs of tintorello-cli's notation commands: what a user sees on
// stdout and stderr, and the exit status.

#include "cli/run_cli.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// R 255, G 128, B 0 with alpha 128 in every notation, and what reading the
// upper-case code gives back.
struct NotationRow {
    // Command-line name of the notation. The row's position in kNotations is also the index the
    // CLI accepts in its place.
    std::string name;
    // What format prints by default. The notations that use letters print them in upper case.
    std::string upper;
    // What format prints with --lower. It equals upper where the code has no letters, such as rgb
    // or powerbuilder.
    std::string lower;
    // What parse prints for the upper code: #RRGGBB, plus " alpha=N" for notations that carry
    // alpha. Some notations lose precision. rgb565 0xFC00 keeps 5 red bits (31 << 3 = 248 = F8)
    // and 6 green bits (32 << 2 = 128 = 80), so it reads back as #F88000. cmyk's 50% comes back as
    // 7F.
    std::string readBack;
};

// The 21 rows run in index order 0..20. That is why the usage-error test expects the index "21" to
// be refused.
const NotationRow kNotations[] = {
    {"html", "#FF8000", "#ff8000", "#FF8000"},
    {"delphi", "$800080FF", "$800080ff", "#FF8000"},
    {"vb", "&H0080FF", "&h0080ff", "#FF8000"},
    {"cpp", "0x800080FF", "0x800080ff", "#FF8000"},
    {"rgb", "255,128,0", "255,128,0", "#FF8000"},
    {"rgb-percent", "100,50,0", "100,50,0", "#FF8000"},
    {"hsl", "30, 100%, 50%", "30, 100%, 50%", "#FF8000"},
    {"hsv", "30,255,255", "30,255,255", "#FF8000"},
    {"cmy", "0,127,255", "0,127,255", "#FF8000"},
    {"cmyk", "0,50,100,0", "0,50,100,0", "#FF7F00"},
    {"photoshop", "FF8000", "ff8000", "#FF8000"},
    {"powerbuilder", "33023", "33023", "#FF8000"},
    {"android", "#80FF8000", "#80ff8000", "#FF8000 alpha=128"},
    {"css-rgba", "#FF800080", "#ff800080", "#FF8000 alpha=128"},
    {"rgb565", "0xFC00", "0xfc00", "#F88000"},
    {"css-hsl", "hsl(30.12 100% 50% / 0.502)", "hsl(30.12 100% 50% / 0.502)", "#FF8000 alpha=128"},
    {"hwb", "hwb(30.12 0% 0% / 0.502)", "hwb(30.12 0% 0% / 0.502)", "#FF8000 alpha=128"},
    {"lab", "lab(67.82 45.49 74.84 / 0.502)", "lab(67.82 45.49 74.84 / 0.502)", "#FF8000 alpha=128"},
    {"lch", "lch(67.82 87.58 58.71 / 0.502)", "lch(67.82 87.58 58.71 / 0.502)", "#FF8000 alpha=128"},
    {"oklab", "oklab(0.73189 0.11186 0.14836 / 0.502)", "oklab(0.73189 0.11186 0.14836 / 0.502)", "#FF8000 alpha=128"},
    {"oklch", "oklch(0.73189 0.1858 52.98 / 0.502)", "oklch(0.73189 0.1858 52.98 / 0.502)", "#FF8000 alpha=128"},
};

// Expects status 0, exactly the given line plus one newline on stdout, and an empty stderr.
void expectSuccess(const CliRun &run, const std::string &line)
{
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, line + "\n");
    EXPECT_EQ(run.err, "");
}

// The bad argument named on the first line, then the usage.
void expectUsageError(const CliRun &run, const std::string &problem)
{
    // Status 2 marks a usage error. Unreadable text and failed writes exit with 1 instead.
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    // Only the first line of stderr is compared. If there is no newline, find gives npos and
    // substr keeps the whole text.
    EXPECT_EQ(run.err.substr(0, run.err.find('\n')), "tintorello-cli: " + problem);
    // The usage follows after a blank line. Finding the format synopsis proves it was printed.
    EXPECT_NE(run.err.find("\n\ntintorello-cli format NOTATION COLOUR"), std::string::npos);
}

// Each row runs three ways: format by name from #FF8000, format by index from ff8000 with --lower
// (so both colour spellings and both ways of naming a notation are covered), and parse of the
// upper code.
TEST(CliNotation, FormatsAndParsesEveryNotationByNameAndIndex)
{
    int index = 0;
    for (const auto &row : kNotations) {
        SCOPED_TRACE(row.name);
        // Post-increment keeps the index equal to the row's position in kNotations.
        const std::string byIndex = std::to_string(index++);
        expectSuccess(runCli({"format", row.name, "#FF8000", "--alpha", "128"}), row.upper);
        expectSuccess(runCli({"format", byIndex, "ff8000", "--lower", "--alpha", "128"}), row.lower);
        expectSuccess(runCli({"parse", row.name, row.upper}), row.readBack);
    }
}

TEST(CliNotation, AlphaDefaultsToOpaque)
{
    // Without --alpha the alpha is 255, so css-rgba ends in FF.
    expectSuccess(runCli({"format", "css-rgba", "FF8000"}), "#FF8000FF");
    // The delphi code puts the alpha first: 5 becomes the leading 05, ahead of the 0080FF colour
    // bytes.
    expectSuccess(runCli({"format", "delphi", "FF8000", "--alpha", "5"}), "$050080FF");
}

TEST(CliNotation, TextsStartingWithAMinusArePositional)
{
    // "-1" looks like an option but must be taken as the positional TEXT, not rejected as an
    // unknown flag.
    expectSuccess(runCli({"parse", "powerbuilder", "-1"}), "#FF0000");
    expectSuccess(runCli({"parse", "rgb", "-1,0,0"}), "#FF0000");
}

TEST(CliNotation, ConvertCarriesTheAlphaOfTheText)
{
    // The alpha 40 inside the css-rgba text passes to cpp's leading byte.
    expectSuccess(runCli({"convert", "css-rgba", "cpp", "#FF800040"}), "0x400080FF");
    // With the text carrying alpha, --alpha 7 is ignored and the output keeps 40.
    expectSuccess(runCli({"convert", "css-rgba", "cpp", "#FF800040", "--alpha", "7"}), "0x400080FF");
    // html carries no alpha, so --alpha 7 supplies android's leading byte, and --lower lowers the
    // digits.
    expectSuccess(runCli({"convert", "html", "android", "#FF8000", "--alpha", "7", "--lower"}), "#07ff8000");
    expectSuccess(runCli({"convert", "hsl", "rgb", "348, 83%, 47%"}), "219,20,60");
    // "25%" alpha gives 0.25 × 255 = 63.75, rounded to 64 = 0x40.
    expectSuccess(runCli({"convert", "oklch", "css-rgba", "oklch(0.62796 0.25768 29.23 / 25%)"}), "#FF000040");
    // Opaque colours are written without the "/ alpha" part.
    expectSuccess(runCli({"convert", "html", "oklch", "#FF0000"}), "oklch(0.62796 0.25768 29.23)");
}

// One line on stderr naming the notation and the text, nothing on stdout.
void expectUnreadable(const CliRun &run, const std::string &caption, const std::string &text)
{
    // Status 1 means the command was well formed but the text did not read.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    // caption is the notation's display caption, which differs from its command-line name.
    EXPECT_NE(run.err.find(caption), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(text), std::string::npos) << run.err;
    // Exactly one newline, so the report is a single line however the text looks.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
}

TEST(CliNotation, TextThatDoesNotReadIsReportedOnStderr)
{
    // html expects six hex digits, so the three-digit short form is refused.
    expectUnreadable(runCli({"parse", "html", "#F80"}), "HTML Hex", "#F80");
    // Index 12 names the android notation; the report uses its caption.
    expectUnreadable(runCli({"parse", "12", "#FF8000"}), "Android 透明背景", "#FF8000");
    // A prefix with no digits after it does not read.
    expectUnreadable(runCli({"parse", "rgb565", "0x"}), "RGB565", "0x");
    // convert reports the notation it reads from (hsv), not the target notation.
    expectUnreadable(runCli({"convert", "hsv", "html", "400,255,255"}), "HSV (HSB)", "400,255,255");
}

// Control characters and stray bytes would reach the terminal as escape
// sequences; they are shown as \xHH, and a backslash as \\ so nothing is
// ambiguous. (Octal escapes, because a hexadecimal one would swallow digits.)
TEST(CliNotation, QuotedTextShowsControlCharactersEscaped)
{
    // text is passed to parse raw; shown is how the whole text appears in the quoted message.
    const struct {
        std::string text;
        std::string shown;
        std::string firstPiece; // what the reader quotes in its reason
    } cases[] = {
        {"\033[2J", "\\x1B[2J", "\\x1B["},
        {"a\nb", "a\\x0Ab", "a\\x0A"},
        {"\177", "\\x7F", "\\x7F"},
        {"\2332J", "\\x9B2J", "\\x9B2"},               // a stray byte that some terminals take as CSI
        {"\302\2332J", "\\xC2\\x9B2J", "\\xC2\\x9B2"}, // the same control as a UTF-8 character
        {"\\e[", "\\\\e[", "\\\\e"},
        {"\u00E9\u4E2D", "\u00E9\u4E2D", "\u00E9\u4E2D"},
    };
    // Each text is parsed as html and must fail. The expected stderr is the complete single line.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.shown);
        const CliRun run = runCli({"parse", "html", c.text});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        // The whole text is quoted once in escaped form, then the reader's reason quotes only its
        // prefix, escaped the same way. Valid UTF-8 (é中) passes through unchanged, while \233 and
        // its two-byte UTF-8 form are escaped byte by byte.
        EXPECT_EQ(run.err,
                  "cannot read \"" + c.shown + "\" as HTML Hex: '" + c.firstPiece + "' is not a valid integer value\n");
    }
}

// A stray byte in front of the digits is one character, so the last six are the digits.
TEST(CliNotation, AStrayByteBeforeTheCodeIsNotReadAsADigit)
{
    // The result #FF8000 shows that neither the stray byte nor the 'A' is taken into the colour.
    expectSuccess(runCli({"parse", "html", "\200AFF8000"}), "#FF8000");
}

// Output that cannot be written is an error the user is told about.
TEST(CliOutput, UnwritableStdoutIsReportedWithStatusOne)
{
    // Each command writes to stdout, run once for each kind of broken stdout below.
    const std::initializer_list<std::string> commands[] = {
        {"format", "html", "FF8000"}, {"--help"}, {"names"}, // names: more than a stdio buffer
    };
    // The reasons are the system's descriptions for a full device and for a closed descriptor.
    const std::pair<CliStdout, std::string> outputs[] = {{CliStdout::Full, "No space left on device"},
                                                         {CliStdout::Closed, "Bad file descriptor"}};
    for (const auto &args : commands) {
        for (const auto &[stdoutTo, reason] : outputs) {
            // The trace label joins the sub-command with the reason, so a failure shows which pair
            // broke.
            SCOPED_TRACE(*args.begin() + " to " + reason);
            const CliRun run = runCli(args, stdoutTo);
            EXPECT_EQ(run.status, 1);
            // Only status and stderr are checked. stderr must hold just the write failure, with no
            // partial output or second message.
            EXPECT_EQ(run.err, "cannot write the output: " + reason + "\n");
        }
    }
}

TEST(CliNotation, UsageErrorsNameTheBadArgument)
{
    // The names in the list follow kNotations order, so "index 0..20" and the list must change
    // together with the table.
    const std::string notations = "give an index 0..20 or one of html, delphi, vb, cpp, rgb, rgb-percent, hsl, hsv, "
                                  "cmy, cmyk, photoshop, powerbuilder, android, css-rgba, rgb565, css-hsl, hwb, lab, "
                                  "lch, oklab, oklch";
    // Unknown options such as --bold, and options a sub-command does not take (parse --lower),
    // count as extra positional arguments. Notation names are case-sensitive ('HTML'), and control
    // bytes in a bad name are escaped. --help is only a sub-command when given alone.
    const struct {
        std::vector<std::string> args;
        std::string problem;
    } cases[] = {
        {{}, "no sub-command given"},
        {{"frobnicate"}, "unknown sub-command 'frobnicate'"},
        {{"format", "html"}, "'format' takes 2 argument(s) besides its options, 1 given"},
        {{"format", "html", "FF8000", "extra"}, "'format' takes 2 argument(s) besides its options, 3 given"},
        {{"format", "21", "FF8000"}, "unknown notation '21'; " + notations},
        {{"format", "HTML", "FF8000"}, "unknown notation 'HTML'; " + notations},
        {{"format", "html", "F80"}, "'F80' is not a colour; give #RRGGBB or RRGGBB"},
        {{"format", "html", "#GG8000"}, "'#GG8000' is not a colour; give #RRGGBB or RRGGBB"},
        {{"format", "html", "FF8000", "--alpha"}, "option --alpha needs a value"},
        {{"format", "html", "FF8000", "--alpha", "256"}, "--alpha takes a number 0..255, not '256'"},
        {{"format", "html", "FF8000", "--alpha", "-1"}, "--alpha takes a number 0..255, not '-1'"},
        {{"format", "html", "FF8000", "--bold"}, "'format' takes 2 argument(s) besides its options, 3 given"},
        {{"parse", "html", "#FF8000", "--lower"}, "'parse' takes 2 argument(s) besides its options, 3 given"},
        {{"parse", "nope\x1b[2J", "#FF8000"}, "unknown notation 'nope\\x1B[2J'; " + notations},
        {{"convert", "html", "#FF8000"}, "'convert' takes 3 argument(s) besides its options, 2 given"},
        {{"--help", "extra"}, "unknown sub-command '--help'"},
    };
    // Every case must exit with 2, name its problem on the first stderr line, and print the usage.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.problem);
        expectUsageError(runCli(c.args), c.problem);
    }
}

TEST(CliNotation, HelpAndVersion)
{
    const CliRun help = runCli({"--help"});
    EXPECT_EQ(help.status, 0);
    // Help goes to stdout with status 0 and lists the convert synopsis and notation names such as
    // rgb565.
    EXPECT_NE(help.out.find("tintorello-cli convert FROM TO TEXT [--alpha N] [--lower]"), std::string::npos);
    EXPECT_NE(help.out.find("rgb565"), std::string::npos);
    EXPECT_EQ(help.err, "");

    const CliRun version = runCli({"--version"});
    EXPECT_EQ(version.status, 0);
    // The version line is the program name and a MAJOR.MINOR number, with nothing else on stdout.
    EXPECT_THAT(version.out, ::testing::MatchesRegex("tintorello-cli [0-9]+\\.[0-9]+\n"));
    EXPECT_EQ(version.err, "");
}

} // namespace
