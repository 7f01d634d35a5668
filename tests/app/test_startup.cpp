// The command line: switches, the colour argument, and how the colour
// argument is read as three hexadecimal pairs.

#include "app/startup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tintorello {
namespace {

// Argument 0 is the program path; scan() puts it first because ScanArguments never examines
// argument 0.
const std::string kProgram = "C:/Programs/Tintorello/Tintorello.exe";

StartupOptions scan(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), kProgram);
    return ScanArguments(arguments);
}

TEST(ScanArguments, NoArgumentsGiveTheDefaults)
{
    const StartupOptions options = scan({});
    EXPECT_TRUE(options.singleInstance);
    EXPECT_FALSE(options.allowClose);
    EXPECT_FALSE(options.startHidden);
    EXPECT_FALSE(options.noTray);
    EXPECT_EQ(options.colour, "");
}

TEST(ScanArguments, SwitchesAreWholeArgumentsInAnyCase)
{
    struct Case {
        std::vector<std::string> arguments;
        // pick defaults to false, so only the /Pick row expects it to be set.
        bool singleInstance, allowClose, startHidden, noTray, pick = false;
    };
    // Each row lists the expected singleInstance, allowClose, startHidden, noTray and pick;
    // /notray also sets allowClose.
    const Case cases[] = {
        {{"/multi"}, false, false, false, false},
        {{"/MULTI"}, false, false, false, false},
        {{"/Multi"}, false, false, false, false},
        {{"/AllowClose"}, true, true, false, false},
        {{"/AUTOSTART"}, true, false, true, false},
        {{"/notray"}, true, true, false, true},
        {{"/Pick"}, true, false, false, false, true},
        // Other spellings are not switches and are ignored without a word.
        {{"-multi", "/multi:1", "multi", "/multi ", "/allow", "--notray", "--pick"}, true, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        const StartupOptions options = scan(c.arguments);
        EXPECT_EQ(options.singleInstance, c.singleInstance);
        EXPECT_EQ(options.allowClose, c.allowClose);
        EXPECT_EQ(options.startHidden, c.startHidden);
        EXPECT_EQ(options.noTray, c.noTray);
        EXPECT_EQ(options.pick, c.pick);
    }
}

// Whichever comes first, /notray turns on allowClose and turns off startHidden.
TEST(ScanArguments, NoTrayAllowsClosingAndCancelsAutostartInEitherOrder)
{
    for (const auto &arguments :
         {std::vector<std::string>{"/notray", "/autostart"}, std::vector<std::string>{"/autostart", "/notray"}}) {
        SCOPED_TRACE(testing::PrintToString(arguments));
        const StartupOptions options = scan(arguments);
        EXPECT_TRUE(options.noTray);
        EXPECT_TRUE(options.allowClose);
        EXPECT_FALSE(options.startHidden);
    }
}

TEST(ScanArguments, TheLastColourArgumentWinsAsTyped)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string colour;
    };
    // Rejected colour arguments such as "x#FF8000", "#GG0000" and "FF 00" leave the last accepted
    // colour in place.
    const Case cases[] = {
        {{"#FF8000"}, "#FF8000"},
        {{"ff8000"}, "ff8000"}, // not lower-cased or otherwise changed
        {{"FF0000", "/multi", "00ff00"}, "00ff00"},
        {{"FF0000", ""}, ""}, // an empty argument passes the test and clears it
        {{"FF0000", "x#FF8000"}, "FF0000"},
        {{"FF0000", "#GG0000", "FF 00"}, "FF0000"},
        {{"#FF800#"}, "#FF800#"}, // passes the character test; reading it fails later
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        EXPECT_EQ(scan(c.arguments).colour, c.colour);
    }
}

// Started through PATH, argument 0 is the bare name the user typed, and a
// link may be named like a colour or a switch.
TEST(ScanArguments, ArgumentZeroNamesTheProgramAndIsNeverExamined)
{
    // Even a name that looks like a colour or a switch is skipped, yet a real argument after it is
    // still read.
    for (const char *name : {"abc", "ABC123", "#FF8000", "", "/multi", "/notray", "/autostart", "/allowclose"}) {
        SCOPED_TRACE(name);
        const StartupOptions options = ScanArguments({name});
        EXPECT_EQ(options.colour, "");
        EXPECT_TRUE(options.singleInstance);
        EXPECT_FALSE(options.allowClose);
        EXPECT_FALSE(options.startHidden);
        EXPECT_FALSE(options.noTray);
        EXPECT_EQ(ScanArguments({name, "00ff00"}).colour, "00ff00");
    }
    // An empty argument list, even without argument 0, still gives an empty colour.
    EXPECT_EQ(ScanArguments({}).colour, "");
}

TEST(ParseParamColor, ReadsTheLastSixCharactersAsRedGreenBluePairs)
{
    struct Case {
        const char *text;
        int r, g, b;
    };
    // Only the last six characters count: "#00FF8000" reads as "FF8000", and "FF8000FF" as
    // "8000FF", giving 0x80, 0x00, 0xFF.
    const Case cases[] = {
        {"#FF8000", 255, 128, 0},        {"FF8000", 255, 128, 0},        {"ff8000", 255, 128, 0},
        {"12345", 0x12, 0x34, 0x05}, // the last pair may be a single digit
        {"#00FF8000", 0xFF, 0x80, 0x00}, {"FF8000FF", 0x80, 0x00, 0xFF}, {"000000", 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const auto colour = ParseParamColor(c.text);
        // On failure, the error from the parse result is printed with the message.
        ASSERT_TRUE(colour) << colour.error();
        EXPECT_EQ(*colour, RGBToColor(c.r, c.g, c.b));
    }
}

TEST(ParseParamColor, FailsOnAMissingPairOrAHashInsideOne)
{
    // "#12345" fails, unlike "12345", because its last six characters split as "#1", "23", "45",
    // putting the hash inside a pair.
    for (const char *text : {"1234", "FF80", "#FF800#", "#F80", "#12345", "F", "#"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ParseParamColor(text));
    }
}

} // namespace
} // namespace tintorello
