/*
 * Reads INI text into a preamble of lines before any header and an ordered list of sections. It
 * keeps the detected encoding and writes the file back in it with CRLF line ends. Section and key
 * lookups fold ASCII case and use the first match. SetValue edits in place or appends, creating a
 * missing section at the end; RemoveValue drops every matching key.
 */
#include "settings/ini_file.h"

#include <algorithm>

namespace tintorello {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF"; // U+FEFF in UTF-8
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kBlanks = " \t";

// Only A–Z are folded; every other byte, including UTF-8 continuation bytes, compares as is.
char FoldAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Blanks around, and byte-order marks that an editor left at the start of
// a line other than the first, before or after its indent: what is left
// never starts with a mark, so it reads back the same once written.
std::string_view Trim(std::string_view text)
{
    // Marks and blanks are stripped in any order and repeatedly, so " \xEF\xBB\xBF key" loses all
    // three kinds.
    while (true) {
        if (text.starts_with(kByteOrderMark))
            text.remove_prefix(kByteOrderMark.size());
        else if (!text.empty() && kBlanks.find(text.front()) != std::string_view::npos)
            text.remove_prefix(1);
        else
            break;
    }
    // For empty text, find_last_not_of returns npos, and npos + 1 wraps to 0, giving an empty
    // view.
    return text.substr(0, text.find_last_not_of(kBlanks) + 1);
}

std::vector<std::string_view> SplitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        // "\r\n", "\r" and "\n" each end a line, so "a\r\nb\n" gives "a" and "b"; a final line end
        // adds no empty line.
        const auto end = text.find_first_of("\r\n");
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos)
            break;
        const bool crLf = text.compare(end, 2, kLineEnd) == 0;
        text.remove_prefix(end + (crLf ? 2 : 1));
    }
    return lines;
}

// "[name]" gives the name.
std::optional<std::string_view> SectionHeader(std::string_view line)
{
    const std::string_view trimmed = Trim(line);
    // The size check stops a lone "[" from matching both ends; "[]" gives an empty name.
    if (trimmed.size() < 2 || trimmed.front() != '[' || trimmed.back() != ']')
        return std::nullopt;
    return trimmed.substr(1, trimmed.size() - 2);
}

} // namespace

bool SameAsciiText(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, [](char x, char y) { return FoldAscii(x) == FoldAscii(y); });
}

IniFile IniFile::Parse(std::string_view bytes)
{
    IniFile file;
    const DecodedText decoded = DecodeText(bytes);
    file.encoding = decoded.encoding;
    std::vector<Line> *target = &file.preamble;
    for (std::string_view line : SplitLines(decoded.text)) {
        // Blank lines are dropped, so they are not kept on rewrite.
        if (Trim(line).empty())
            continue;
        if (const auto name = SectionHeader(line)) {
            // Duplicate section names are both kept, but lookups only ever find the first.
            file.sections.push_back({std::string(*name), {}});
            target = &file.sections.back().lines;
            continue;
        }
        // The split is at the first '=': "a = b=c" gives key "a" and value "b=c". The key is
        // trimmed and the value is not. A line without '=' is kept verbatim and written back
        // unchanged.
        const auto equals = line.find('=');
        if (equals == std::string_view::npos)
            target->push_back({std::string(line), {}, false});
        else
            target->push_back({std::string(Trim(line.substr(0, equals))), std::string(line.substr(equals + 1)), true});
    }
    return file;
}

std::string IniFile::Serialise() const
{
    std::string text;
    const auto append = [&text](const Line &line) {
        text += line.key;
        if (line.isKey)
            text.append("=").append(line.value);
        text += kLineEnd;
    };
    std::ranges::for_each(preamble, append);
    for (const Section &section : sections) {
        text.append("[").append(section.name).append("]").append(kLineEnd);
        std::ranges::for_each(section.lines, append);
        // Each section is followed by one blank line.
        text += kLineEnd;
    }
    return EncodeText(text, encoding);
}

// One body serves both FindSection overloads, returning a const or mutable pointer to match.
template <class Sections> auto *FindSectionIn(Sections &sections, std::string_view name)
{
    const auto it = std::ranges::find_if(sections, [name](const auto &s) { return SameAsciiText(s.name, name); });
    return it == sections.end() ? nullptr : &*it;
}

IniFile::Section *IniFile::FindSection(std::string_view name)
{
    return FindSectionIn(sections, name);
}

const IniFile::Section *IniFile::FindSection(std::string_view name) const
{
    return FindSectionIn(sections, name);
}

std::optional<std::string_view> IniFile::Value(std::string_view section, std::string_view key) const
{
    const Section *found = FindSection(section);
    if (!found)
        return std::nullopt;
    const auto it =
        std::ranges::find_if(found->lines, [key](const Line &l) { return l.isKey && SameAsciiText(l.key, key); });
    if (it == found->lines.end())
        return std::nullopt;
    // The view points into the stored line and stays valid only until that file is changed.
    return it->value;
}

void IniFile::SetValue(std::string_view section, std::string_view key, std::string_view value)
{
    Section *target = FindSection(section);
    if (!target)
        target = &sections.emplace_back(Section{std::string(section), {}});
    const auto it =
        std::ranges::find_if(target->lines, [key](const Line &l) { return l.isKey && SameAsciiText(l.key, key); });
    // Only the first matching key is updated; later duplicates keep their old values.
    if (it != target->lines.end())
        it->value = value;
    else
        target->lines.push_back({std::string(key), std::string(value), true});
}

void IniFile::RemoveValue(std::string_view section, std::string_view key)
{
    // A missing section is a no-op; non-key lines are never removed.
    if (Section *target = FindSection(section))
        std::erase_if(target->lines, [key](const Line &l) { return l.isKey && SameAsciiText(l.key, key); });
}

} // namespace tintorello
