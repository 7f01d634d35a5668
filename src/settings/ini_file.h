#pragma once
// An INI text held in memory, as the settings file keeps it: sections of
// "key=value" lines in file order. Names are compared without regard to
// case; lines the program does not know (other keys, other sections,
// comments) stay where they are. Written back with CR LF line ends, one
// empty line after each section, in the encoding the file was read in (see
// text_encoding.h): the system's code page unless it began with a byte-order
// mark or was UTF-16.

#include "model/text_encoding.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tintorello {

// True when the two names are equal once ASCII letters are folded to one case.
bool SameAsciiText(std::string_view a, std::string_view b);

class IniFile {
public:
    // Reads the file's bytes in any of its encodings and any line ending
    // (CR LF, LF, CR); blank lines are dropped, and so is a byte-order mark
    // at the start of a later line.
    static IniFile Parse(std::string_view bytes);
    std::string Serialise() const;

    // The value of the first line with the key in the section; the text
    // after the first "=" up to the line end, unchanged.
    std::optional<std::string_view> Value(std::string_view section, std::string_view key) const;
    // Replaces the value of an existing key, else adds the key at the end of
    // its section, else adds the section at the end of the file.
    void SetValue(std::string_view section, std::string_view key, std::string_view value);
    // Takes the key's lines out of the section; the section stays.
    void RemoveValue(std::string_view section, std::string_view key);

    TextEncoding Encoding() const { return encoding; }

private:
    // One non-blank line of a section: a key and its value, or (without a
    // key) a line kept as read, such as a comment.
    struct Line {
        std::string key;
        std::string value;
        bool isKey = false;
    };
    struct Section {
        std::string name;
        std::vector<Line> lines;
    };

    Section *FindSection(std::string_view name);
    const Section *FindSection(std::string_view name) const;

    TextEncoding encoding;
    std::vector<Line> preamble; // lines before the first section
    std::vector<Section> sections;
};

} // namespace tintorello
