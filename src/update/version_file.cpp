/*
 * Parses the version file with plain string code. SplitLines breaks the text into lines, FindValue
 * picks the last line that contains a key, and ExtractContent takes the quoted value after the
 * content marker. ReadVersionFile reads the Version value and four whatsnew values, then compares
 * the version with the running one through VersionMajor and VersionMinor. Each step gives an empty
 * string or zero instead of failing, so an unrelated page yields an empty latest version.
 */
#include "update/version_file.h"

#include "model/characters.h"
#include "model/colour.h"

#include <algorithm>
#include <cctype>

namespace tintorello::update {
namespace {

constexpr std::string_view kContentMarker = "CONTENT=";
// The closing quote must come within this many characters of the value's start.
constexpr std::size_t kValueWindow = 255;

bool SameLetterIgnoringCase(char a, char b)
{
    // Cast to unsigned char first: toupper on a negative char value, as bytes above 127 are where
    // char is signed, is undefined.
    return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
}

std::size_t FindIgnoringCase(std::string_view text, std::string_view word)
{
    const auto found = std::search(text.begin(), text.end(), word.begin(), word.end(), SameLetterIgnoringCase);
    // std::search finds an empty word at position 0, so an empty word is treated as not found.
    return word.empty() || found == text.end() ? std::string_view::npos
                                               : static_cast<std::size_t>(found - text.begin());
}

int IntegerOrZero(std::string_view text)
{
    // A failed conversion counts as 0, so "x.5" has major 0.
    const Result<std::int32_t> value = StrToInt(text);
    return value ? *value : 0;
}

} // namespace

std::vector<std::string> SplitLines(std::string_view text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        // find_first_of gives npos when no break is left; min turns that into the end of the text.
        const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        lines.emplace_back(text.substr(start, end - start));
        // Only CR followed by LF is a two-character break: "a\r\rb" gives "a", "" and "b", and a
        // final break adds no empty line because the loop stops at the end.
        const bool crlf = end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n';
        start = end + (crlf ? 2 : 1);
    }
    return lines;
}

std::string ExtractContent(std::string_view line)
{
    const std::size_t marker = FindIgnoringCase(line, kContentMarker);
    if (marker == std::string_view::npos)
        return {};
    const std::size_t afterEquals = marker + kContentMarker.size();
    if (afterEquals >= line.size())
        return {};
    // Example: in CONTENT="2.1" afterEquals is the opening quote, which is skipped, so start is at
    // "2" and the closing quote ends the value "2.1".
    const std::size_t start = afterEquals + CharacterSize(line, afterEquals);
    const std::size_t windowEnd = SkipCharacters(line, start, kValueWindow);
    // The line is cut at the window's end, so a quote farther than kValueWindow characters from
    // start is not found and the value is empty.
    const std::size_t quote = line.substr(0, windowEnd).find('"', start);
    if (quote == std::string_view::npos)
        return {};
    return std::string(line.substr(start, quote - start));
}

std::string FindValue(const std::vector<std::string> &lines, std::string_view key)
{
    // Searched from the back, so a later line wins over an earlier one; matching is a
    // case-sensitive substring test, so "whatsnew1" also matches a line containing "whatsnew10".
    const auto last = std::ranges::find_if(lines.rbegin(), lines.rend(),
                                           [key](const std::string &line) { return line.find(key) != line.npos; });
    return last == lines.rend() ? std::string() : ExtractContent(*last);
}

int VersionMajor(std::string_view version)
{
    const std::size_t dot = version.find('.');
    // No dot means no major: "7" gives major 0 and minor 7.
    return dot == std::string_view::npos ? 0 : IntegerOrZero(version.substr(0, dot));
}

int VersionMinor(std::string_view version)
{
    const std::size_t dot = version.find('.');
    // The minor part is compared as an integer: "2.10" gives 10, which ranks above the 9 of "2.9".
    return IntegerOrZero(dot == std::string_view::npos ? version : version.substr(dot + 1));
}

Verdict CompareVersions(std::string_view current, std::string_view latest)
{
    const int currentMajor = VersionMajor(current);
    const int latestMajor = VersionMajor(latest);
    if (latestMajor > currentMajor)
        return Verdict::Major;
    // Example: current 2.9 and latest 2.10 have equal majors and 10 > 9, so Minor; latest 1.99
    // against current 2.0 gives Latest.
    if (latestMajor == currentMajor && VersionMinor(latest) > VersionMinor(current))
        return Verdict::Minor;
    return Verdict::Latest;
}

UpdateNews ReadVersionFile(std::string_view text, std::string_view current)
{
    const std::vector<std::string> lines = SplitLines(text);
    UpdateNews news;
    news.latest = FindValue(lines, "Version");
    // An empty latest reads as major and minor 0, which yields Latest against any non-negative
    // version; callers test latest itself to recognise a failed read.
    news.verdict = CompareVersions(current, news.latest);
    for (std::size_t i = 0; i < news.features.size(); ++i)
        news.features[i] = FindValue(lines, "whatsnew" + std::to_string(i + 1));
    return news;
}

} // namespace tintorello::update
