/*
 * Turns the sixteen palette slots into .plt, GIMP or CSS text, and reads .plt or GIMP text back
 * onto them. Reading decodes the bytes to text, splits it at any of the three line ends and turns
 * each line into an Entry, which holds a value or the reason it failed. The entries are then
 * applied in slot order, and only a failure among the first six stops the load with a message. A
 * GIMP file is recognised by its first line alone, and its header, comment and blank lines give no
 * entry. Writing picks a writer by format.
 */
#include "model/palette_file.h"

#include "model/catalogue.h"
#include "model/quoted_text.h"
#include "model/text_encoding.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace tintorello {

// Every value here fits in 24 bits, so all three writers keep them exactly.
const PaletteSlots kDesignedPalette = {
    RGBToColor(0, 66, 66),     RGBToColor(0, 98, 98),     RGBToColor(83, 104, 114),  RGBToColor(110, 127, 128),
    RGBToColor(131, 137, 150), RGBToColor(141, 163, 153), RGBToColor(240, 234, 214), RGBToColor(253, 245, 230),
    RGBToColor(244, 202, 22),  RGBToColor(240, 116, 39),  RGBToColor(235, 76, 66),   RGBToColor(204, 57, 123),
    RGBToColor(148, 87, 235),  RGBToColor(49, 140, 231),  RGBToColor(32, 178, 170),  RGBToColor(80, 200, 120),
};

namespace {

// Lines 1 ... 6 are required; a shorter palette stops with an error.
constexpr int kRequiredLines = 6;
// Values above this carry a top byte. gimpName writes them as slot text instead of looking up a
// name.
constexpr TColor kLargestPlainColor = 0x00FFFFFF;
constexpr std::string_view kGimpHeader = "GIMP Palette";

// One colour entry of a file: its value, or why its text does not read.
using Entry = Result<std::int32_t>;

// Lines end at CR LF, a lone CR or a lone LF; text after the last end is
// one more line.
std::vector<std::string_view> splitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        // When there is no further line end, npos is clamped to the text's size, so the last piece
        // runs to the end.
        const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end;
        // One CR or LF is skipped, and an LF right after a CR is skipped too. "a\r\n\nb" gives
        // "a", "" and "b", and a final line end adds no empty line.
        if (start < text.size() && text[start++] == '\r' && start < text.size() && text[start] == '\n')
            ++start;
    }
    return lines;
}

// --- reading -----------------------------------------------------------------

Entry pltEntry(std::string_view line)
{
    // A colour identifier is tried before an integer, so a line that names a colour never reaches
    // StrToInt.
    if (const auto named = IdentToColor(line))
        return Entry::ok(static_cast<std::int32_t>(*named));
    return StrToInt(line);
}

bool isBlank(char c)
{
    // Only space and tab count as blank here, unlike the wider trim used for colour codes.
    return c == ' ' || c == '\t';
}

std::string_view trimBlanks(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// "R G B name": three numbers 0 ... 255 separated by blanks; the name is ignored.
Entry gimpEntry(std::string_view line)
{
    std::string_view rest = line;
    int channels[3] = {};
    for (int &channel : channels) {
        // Leading blanks are skipped and the field runs to the next blank. "255 128 0 Orange"
        // gives 255, 128 and 0, and the rest is ignored.
        rest = rest.substr(std::min(rest.find_first_not_of(" \t"), rest.size()));
        const std::size_t length = std::min(rest.find_first_of(" \t"), rest.size());
        const auto value = StrToInt(rest.substr(0, length));
        // A value outside 0..255 fails with the reason for the whole line, not for the field.
        if (!value || *value < 0 || *value > 255)
            return Entry::fail(NotAnIntegerReason(line));
        channel = *value;
        rest.remove_prefix(length);
    }
    return Entry::ok(static_cast<std::int32_t>(RGBToColor(channels[0], channels[1], channels[2])));
}

bool isGimpHeaderLine(std::string_view line)
{
    const std::string_view trimmed = trimBlanks(line);
    // This is checked for every line after the header, so a "Name:" or "#" line anywhere gives no
    // entry.
    return trimmed.empty() || trimmed.starts_with('#') || trimmed.starts_with("Name:") ||
           trimmed.starts_with("Columns:");
}

std::vector<Entry> readEntries(const std::vector<std::string_view> &lines)
{
    std::vector<Entry> entries;
    const bool gimp = !lines.empty() && trimBlanks(lines.front()) == kGimpHeader;
    // Reading stops at sixteen entries. In a .plt text every line becomes an entry, blank lines
    // included.
    for (std::size_t i = gimp ? 1 : 0; i < lines.size() && entries.size() < std::size_t{kPaletteSlotCount}; ++i) {
        if (!gimp)
            entries.push_back(pltEntry(lines[i]));
        else if (!isGimpHeaderLine(lines[i]))
            entries.push_back(gimpEntry(lines[i]));
    }
    return entries;
}

// --- writing -----------------------------------------------------------------

// The first name of the named colour table with the value, else its code.
std::string gimpName(TColor value)
{
    if (value > kLargestPlainColor)
        return PaletteSlotText(value);
    // The first row of NamedColors with this value gives the name.
    const auto row = std::ranges::find(NamedColors, value, &RColor::Value);
    return row == NamedColors.end() ? ColorToHTMLHex(value) : std::string(row->Name);
}

std::string writePlt(const PaletteSlots &slots)
{
    std::string text;
    for (const TColor value : slots)
        text += PaletteSlotText(value) + "\r\n";
    return text;
}

// A name fit for the "Name:" line: one line of printable characters, short.
std::string gimpPaletteName(std::string_view name)
{
    constexpr std::size_t kLongestName = 64;
    std::string kept;
    // Only the first line is kept, and bytes below 0x20 and 0x7F are dropped. Bytes 0x80 and up
    // stay, so UTF-8 survives.
    for (const char c : name.substr(0, name.find_first_of("\r\n"))) {
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F)
            kept += c;
    }
    // Cut on a character's first byte, so UTF-8 stays whole.
    std::size_t end = std::min(kept.size(), kLongestName);
    // The cut moves back over continuation bytes (10xxxxxx). If byte 64 continues a character that
    // starts at byte 62, the name is cut to 62 bytes.
    while (end < kept.size() && end > 0 && (static_cast<unsigned char>(kept[end]) & 0xC0) == 0x80)
        --end;
    kept.resize(end);
    return kept.empty() ? std::string("Tintorello") : kept;
}

std::string writeGpl(const PaletteSlots &slots, std::string_view name)
{
    // The header is fixed: the "GIMP Palette" line, the name, eight columns and an empty comment
    // line.
    std::string text = std::string(kGimpHeader) + "\nName: " + gimpPaletteName(name) + "\nColumns: 8\n#\n";
    for (const TColor value : slots) {
        text += std::to_string(redOf(value)) + ' ' + std::to_string(greenOf(value)) + ' ' +
                std::to_string(blueOf(value)) + '\t' + gimpName(value) + '\n';
    }
    return text;
}

std::string writeCss(const PaletteSlots &slots)
{
    std::string text = ":root {\n";
    for (int i = 0; i < kPaletteSlotCount; ++i)
        text += "  --tintorello-" + std::to_string(i + 1) + ": " + ColorToHTMLHex(slots[i]) + ";\n";
    return text + "}\n";
}

} // namespace

std::string PaletteSlotText(TColor value)
{
    if (const auto name = ColorToIdent(value))
        return std::string(*name);
    char text[10];
    // The buffer holds "$", eight digits and the terminating zero: 10 bytes.
    std::snprintf(text, sizeof text, "$%08X", static_cast<unsigned>(value));
    return text;
}

std::string CannotOpenFileMessage(std::string_view path, std::string_view reason)
{
    return "Cannot open file \"" + EscapeControls(path) + "\". " + std::string(reason);
}

std::string WritePalette(const PaletteSlots &slots, PaletteFormat format, std::string_view name)
{
    switch (format) {
    case PaletteFormat::Gpl:
        return writeGpl(slots, name);
    case PaletteFormat::Css:
        return writeCss(slots);
    case PaletteFormat::Plt:
        break;
    }
    // Plt leaves the switch and is written here.
    return writePlt(slots);
}

PaletteLoadResult ReadPalette(std::string_view fileBytes, PaletteSlots &slots)
{
    // The bytes are decoded to text before any line is split.
    const std::string text = DecodeText(fileBytes).text;
    const std::vector<Entry> entries = readEntries(splitLines(text));
    for (int i = 0; i < kPaletteSlotCount; ++i) {
        // Only slots 0..5 are required, matching kRequiredLines.
        const bool required = i < kRequiredLines;
        if (static_cast<std::size_t>(i) >= entries.size()) {
            if (required)
                return {"List index out of bounds (" + std::to_string(i) + ")"};
            break;
        }
        const Entry &entry = entries[static_cast<std::size_t>(i)];
        if (!entry) {
            if (required)
                return {entry.error()};
            break;
        }
        // Each slot is written as soon as it reads, so slots set before a later failure keep their
        // new values.
        slots[static_cast<std::size_t>(i)] = static_cast<TColor>(*entry);
    }
    return {};
}

} // namespace tintorello
