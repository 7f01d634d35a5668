/*
 * Converts each type of setting to the text stored in the settings file and back. Every Write
 * function gives one fixed form; every Read function except ReadString first trims spaces and
 * tabs, then accepts several spellings and gives no value when the text does not convert. Names
 * (booleans, charsets, enumerators) are matched with SameAsciiText, so case does not matter.
 * Colours and charsets try a name before falling back to the integer reader, so a name always wins
 * over a number.
 */
#include "settings/setting_values.h"

#include "model/quoted_text.h"
#include "settings/ini_file.h"

#include <algorithm>
#include <cctype>
#include <ranges>

namespace tintorello {
namespace {

// The first entry of each list is the one written; all three are accepted when reading.
constexpr std::array<std::string_view, 3> kTrueTexts{"TRUE", "YES", "Y"};
constexpr std::array<std::string_view, 3> kFalseTexts{"FALSE", "NO", "N"};

struct Charset {
    std::string_view name;
    int value;
};
// Each identifier paired with its number. WriteCharset writes the name of the entry whose number
// matches, and ReadCharset looks a name up case-insensitively before trying an integer.
constexpr std::array<Charset, 18> kCharsets{{
    {"ANSI_CHARSET", 0},
    {"DEFAULT_CHARSET", 1},
    {"SYMBOL_CHARSET", 2},
    {"MAC_CHARSET", 77},
    {"SHIFTJIS_CHARSET", 128},
    {"HANGEUL_CHARSET", 129},
    {"JOHAB_CHARSET", 130},
    {"GB2312_CHARSET", 134},
    {"CHINESEBIG5_CHARSET", 136},
    {"GREEK_CHARSET", 161},
    {"TURKISH_CHARSET", 162},
    {"HEBREW_CHARSET", 177},
    {"ARABIC_CHARSET", 178},
    {"BALTIC_CHARSET", 186},
    {"RUSSIAN_CHARSET", 204},
    {"THAI_CHARSET", 222},
    {"EASTEUROPE_CHARSET", 238},
    {"OEM_CHARSET", 255},
}};

// Only spaces and tabs are stripped, from both ends; other whitespace such as a stray CR stays and
// reaches the integer reader.
std::string_view TrimBlanks(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// The byte written as the first two characters, two hexadecimal digits.
std::optional<char> HexByte(std::string_view text)
{
    // Both characters must be hexadecimal digits, so the result lies in 0..255 before the cast to
    // char; "7F" gives 127, while "7" or "7G" gives no byte.
    if (text.size() < 2 || !std::isxdigit(static_cast<unsigned char>(text[0])) ||
        !std::isxdigit(static_cast<unsigned char>(text[1])))
        return std::nullopt;
    return static_cast<char>(std::stoi(std::string(text.substr(0, 2)), nullptr, 16));
}

bool IsOneOf(std::string_view text, std::span<const std::string_view> names)
{
    return std::ranges::any_of(names, [text](std::string_view name) { return SameAsciiText(name, text); });
}

} // namespace

std::string WriteBoolean(bool value)
{
    return std::string(value ? kTrueTexts.front() : kFalseTexts.front());
}

std::optional<bool> ReadBoolean(std::string_view text)
{
    const std::string_view trimmed = TrimBlanks(text);
    // The true names are tried before the false names, then an integer: " yes " is true after
    // trimming, "2" is true and "0" is false.
    if (IsOneOf(trimmed, kTrueTexts))
        return true;
    if (IsOneOf(trimmed, kFalseTexts))
        return false;
    if (const auto number = ReadInteger(trimmed))
        return *number != 0;
    return std::nullopt;
}

std::string WriteInteger(int value)
{
    return std::to_string(value);
}

std::optional<int> ReadInteger(std::string_view text)
{
    // The integer syntax is StrToInt's; a failure there gives no value.
    const auto number = StrToInt(TrimBlanks(text));
    if (!number)
        return std::nullopt;
    return *number;
}

std::string WriteString(std::string_view value)
{
    // A value with no control characters that does not start with a quote goes out as it is, even
    // if it ends with one, because ReadString only unquotes text that both starts and ends with a
    // quote. Otherwise each double quote in EscapeControls' output gets a backslash before it.
    if (!HasControls(value) && !value.starts_with('"'))
        return std::string(value);
    std::string quoted = "\"";
    for (const char c : EscapeControls(value))
        quoted.append(c == '"' ? "\\\"" : std::string(1, c));
    return quoted + '"';
}

std::string ReadString(std::string_view text)
{
    // Text shorter than two characters, or not both starting and ending with a quote, is the value
    // itself; a lone quote stays one character.
    if (text.size() < 2 || !text.starts_with('"') || !text.ends_with('"'))
        return std::string(text);
    text = text.substr(1, text.size() - 2);
    std::string value;
    while (!text.empty()) {
        // "\x" counts only when two hex digits follow: "\x0A" becomes byte 10 and uses four
        // characters, while "\xZ" copies the backslash as an ordinary character and moves on one.
        const auto byte = text.starts_with("\\x") ? HexByte(text.substr(2)) : std::nullopt;
        if (byte) {
            value += *byte;
            text.remove_prefix(4);
        } else if (text.starts_with("\\\\") || text.starts_with("\\\"")) {
            value += text[1];
            text.remove_prefix(2);
        } else {
            value += text.front();
            text.remove_prefix(1);
        }
    }
    return value;
}

std::string WriteColour(TColor value)
{
    if (const auto ident = ColorToIdent(value))
        return std::string(*ident);
    // With no identifier for the colour, its value is written as a signed 32-bit decimal.
    return WriteInteger(static_cast<std::int32_t>(value));
}

std::optional<TColor> ReadColour(std::string_view text)
{
    const std::string_view trimmed = TrimBlanks(text);
    if (const auto value = IdentToColor(trimmed))
        return *value;
    if (const auto number = ReadInteger(trimmed))
        return static_cast<TColor>(*number);
    return std::nullopt;
}

std::string WriteCharset(int value)
{
    // Searches by the number through the projection onto Charset::value; the first matching entry
    // supplies the name.
    const auto it = std::ranges::find(kCharsets, value, &Charset::value);
    return it != kCharsets.end() ? std::string(it->name) : WriteInteger(value);
}

std::optional<int> ReadCharset(std::string_view text)
{
    const std::string_view trimmed = TrimBlanks(text);
    const auto it =
        std::ranges::find_if(kCharsets, [trimmed](const Charset &c) { return SameAsciiText(c.name, trimmed); });
    if (it != kCharsets.end())
        return it->value;
    return ReadInteger(trimmed);
}

std::string WriteEnumerator(EnumeratorNames names, int value)
{
    // Out-of-range values are clamped to the nearest end: with the three pitch names, 5 writes
    // "fpFixed" and -1 writes "fpDefault".
    return std::string(names[static_cast<std::size_t>(std::clamp(value, 0, static_cast<int>(names.size()) - 1))]);
}

std::optional<int> ReadEnumerator(EnumeratorNames names, std::string_view text)
{
    const std::string_view trimmed = TrimBlanks(text);
    const auto it =
        std::ranges::find_if(names, [trimmed](std::string_view name) { return SameAsciiText(name, trimmed); });
    if (it == names.end())
        return std::nullopt;
    // The result is the position of the first name that matches, which is the enumerator's index.
    return static_cast<int>(it - names.begin());
}

std::string WriteFourIntegers(const std::array<int, 4> &values)
{
    std::string text;
    // A comma goes before every field but the first: {-1,-1,-1,-1} gives "-1,-1,-1,-1".
    for (int value : values)
        text.append(text.empty() ? "" : ",").append(WriteInteger(value));
    return text;
}

std::array<std::optional<int>, 4> ReadFourIntegers(std::string_view text)
{
    std::array<std::optional<int>, 4> fields;
    // Each field reads the text up to the next comma. Once no comma is left, the later fields read
    // empty text, so "1,2" fills only the first two, and anything after a fourth comma is ignored.
    for (std::optional<int> &field : fields) {
        const auto comma = text.find(',');
        field = ReadInteger(text.substr(0, comma));
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    }
    return fields;
}

} // namespace tintorello
