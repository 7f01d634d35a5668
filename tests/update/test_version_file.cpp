// Reading the version file and comparing versions, without Qt.

#include "update/version_file.h"

#include <gtest/gtest.h>

namespace tintorello::update {
namespace {

struct ContentCase {
    const char *line;
    std::string value;
};

TEST(ExtractContent, ValueFollowsTheFirstContentMarkerInAnyCase)
{
    // The value starts one character after "content=", found in any letter case, and ends at the
    // next double quote. A line with several markers uses the first.
    const ContentCase cases[] = {
        {R"(<meta name="Version" content="15.2">)", "15.2"},
        {R"(<META NAME="Version" CONTENT="15.2">)", "15.2"},
        {R"(<meta name="Version" CoNtEnT="15.2">)", "15.2"},
        {R"(content="first" content="second")", "first"},
        {R"(content='15.2">)", "15.2"}, // the character after "=" is skipped whatever it is
        {R"(content=15.2">)", "5.2"},   // ... even the first digit
        {R"(content="15.2)", ""},       // no closing quote
        {R"(content=)", ""},            // nothing after "="
        {R"(content=")", ""},           // only the opening quote
        {R"(content="")", ""},          // an empty value
        {R"(content = "15.2">)", ""},   // the marker is written without blanks
        {R"(<meta name="Version" value="15.2">)", ""},
        {"content=\"新版本\">", "新版本"}, // characters, not bytes
    };
    for (const ContentCase &c : cases)
        EXPECT_EQ(ExtractContent(c.line), c.value) << c.line;
}

TEST(ExtractContent, TheClosingQuoteMustComeWithin255Characters)
{
    const auto line = [](const std::string &value) { return "content=\"" + value + "\">"; };
    // The bound counts characters: 254 ideographs of three bytes each, 762 bytes in all, are still
    // accepted.
    EXPECT_EQ(ExtractContent(line(std::string(254, 'a'))), std::string(254, 'a'));
    EXPECT_EQ(ExtractContent(line(std::string(255, 'a'))), "");
    // 254 characters of three bytes each still fit.
    std::string wide;
    for (int i = 0; i < 254; ++i)
        wide += "新";
    EXPECT_EQ(ExtractContent(line(wide)), wide);
    EXPECT_EQ(ExtractContent(line(wide + "新")), "");
}

TEST(SplitLines, AtCrLfLoneCrAndLoneLf)
{
    using Lines = std::vector<std::string>;
    // CRLF, a lone CR and a lone LF each end one line. A trailing newline adds no empty last line,
    // and empty input gives no lines.
    EXPECT_EQ(SplitLines("a\r\nb\rc\nd"), (Lines{"a", "b", "c", "d"}));
    EXPECT_EQ(SplitLines("a\n\nb\n"), (Lines{"a", "", "b"}));
    // A lone CR followed by CRLF gives the empty line between "a" and "b".
    EXPECT_EQ(SplitLines("a\r\r\nb"), (Lines{"a", "", "b"}));
    EXPECT_EQ(SplitLines(""), Lines{});
}

TEST(FindValue, LastLineContainingTheCaseSensitiveKeyWins)
{
    const std::vector<std::string> lines = {
        R"(<meta name="Version" content="15.2">)",
        R"(<meta name="whatsnew1" content="Faster start">)",
        R"(<meta name="whatsnew2" content="Version numbers in the title">)",
    };
    EXPECT_EQ(FindValue(lines, "whatsnew1"), "Faster start");
    // A news line mentioning Version comes later and replaces the version.
    EXPECT_EQ(FindValue(lines, "Version"), "Version numbers in the title");
    EXPECT_EQ(FindValue(lines, "version"), "");
    EXPECT_EQ(FindValue(lines, "whatsnew3"), "");
    // The last line with the key gives the value even when it has none.
    EXPECT_EQ(FindValue({R"(Version content="1.0")", "Version"}, "Version"), "");
}

struct VersionCase {
    const char *text;
    int major, minor;
};

TEST(VersionParts, SplitAtTheFirstDotEachAnIntegerTextOrZero)
{
    // "15.2.1" has a minor part of "2.1", which is not an integer, so it reads as 0. "16" has no
    // dot, so its major part is empty, 0, and its minor part is 16. "$10.x0F" reads as 16 and 15.
    const VersionCase cases[] = {
        {"15.2", 15, 2}, {"15.10", 15, 10}, {"15.2.1", 15, 0}, {"16", 0, 16},       {"", 0, 0},      {".5", 0, 5},
        {"7.", 7, 0},    {"a.b", 0, 0},     {" 3. 4", 3, 4},   {"$10.x0F", 16, 15}, {"-1.2", -1, 2}, {"1.2 beta", 1, 0},
    };
    for (const VersionCase &c : cases) {
        EXPECT_EQ(VersionMajor(c.text), c.major) << c.text;
        EXPECT_EQ(VersionMinor(c.text), c.minor) << c.text;
    }
}

struct CompareCase {
    const char *current, *latest;
    Verdict verdict;
};

TEST(CompareVersions, NewerMajorOrMinorIsAnUpgradeAnythingElseIsNot)
{
    const CompareCase cases[] = {
        {"15.2", "16.0", Verdict::Major},  {"15.2", "16.1", Verdict::Major},    {"15.2", "15.10", Verdict::Minor},
        {"15.2", "15.3", Verdict::Minor},  {"15.2", "15.2", Verdict::Latest},   {"15.2", "15.1", Verdict::Latest},
        {"15.2", "14.9", Verdict::Latest}, {"15.2", "15.2.1", Verdict::Latest}, // reads as 15.0
        {"15.2", "16", Verdict::Latest},                                        // reads as 0.16
        {"1.0", "2.0", Verdict::Major},    {"1.0", "0.99", Verdict::Latest},
    };
    for (const CompareCase &c : cases)
        EXPECT_EQ(CompareVersions(c.current, c.latest), c.verdict) << c.current << " against " << c.latest;
}

TEST(ReadVersionFile, VersionVerdictAndFourNewsLines)
{
    const char *file = "<html>\r\n"
                       "<meta name=\"Version\" content=\"15.10\">\r\n"
                       "<meta name=\"whatsnew2\" content=\"Second\">\n"
                       "<meta name=\"whatsnew1\" content=\"First\">\r"
                       "</html>";
    // Lines end in CRLF, LF or a lone CR, and whatsnew2 comes before whatsnew1. Each item goes
    // into the slot its number names, and the missing third and fourth slots stay empty.
    const UpdateNews news = ReadVersionFile(file, "15.2");
    EXPECT_EQ(news.latest, "15.10");
    EXPECT_EQ(news.verdict, Verdict::Minor);
    EXPECT_EQ(news.features, (std::array<std::string, 4>{"First", "Second", "", ""}));

    // A page with no version line gives an empty latest version.
    const UpdateNews errorPage = ReadVersionFile("<html><body>Not Found</body></html>", "15.2");
    EXPECT_EQ(errorPage.latest, "");
}

} // namespace
} // namespace tintorello::update
