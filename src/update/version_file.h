#pragma once
// The version file the maker's web site publishes, and what it says about
// the running version. Plain C++: read and tested without Qt.
//
// Each line carries a key and a value in the manner of an HTML meta tag:
// the key is any text occurring in the line (case-sensitive), the value
// is the quoted text after "CONTENT=" (any case).

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace tintorello::update {

// The lines of the text, split at CR LF, a lone CR or a lone LF.
std::vector<std::string> SplitLines(std::string_view text);

// The value of one line: after the first "CONTENT=" (any case), skipping the
// character after "=" (normally the opening quote) and up to the next double
// quote, which must lie within 255 characters of the start; else empty.
std::string ExtractContent(std::string_view line);

// The value of the last line containing `key`, or empty.
std::string FindValue(const std::vector<std::string> &lines, std::string_view key);

// The parts of "major.minor", split at the first "."; a part that is not an
// integer text counts as 0, and a text without "." is all minor.
int VersionMajor(std::string_view version);
int VersionMinor(std::string_view version);

enum class Verdict { Major, Minor, Latest };

// A lower latest version counts as no update.
Verdict CompareVersions(std::string_view current, std::string_view latest);

// What the version file tells the running version.
struct UpdateNews {
    std::string latest; // empty when the file has no "Version" line
    Verdict verdict = Verdict::Latest;
    std::array<std::string, 4> features; // "whatsnew1" ... "whatsnew4", empty when missing
};
UpdateNews ReadVersionFile(std::string_view text, std::string_view current);

} // namespace tintorello::update
