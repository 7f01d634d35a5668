#pragma once
// How each type of value is written into the settings file and read back.
// Reading gives no value for text that does not convert; the caller then
// keeps what it had (or the key's default).

#include "model/colour.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tintorello {

// "TRUE"/"FALSE"; reads TRUE, YES, Y and FALSE, NO, N in any case, else an
// integer, non-zero meaning true.
std::string WriteBoolean(bool value);
std::optional<bool> ReadBoolean(std::string_view text);

// Decimal; reads the program's one integer syntax (blanks around allowed).
std::string WriteInteger(int value);
std::optional<int> ReadInteger(std::string_view text);

// The text unchanged, unless it holds a line end or another control
// character, a byte that is not UTF-8, or begins with a double quote: then
// in double quotes, with \\, \" and \xHH escapes, so that it cannot end its
// line early and reads back the same. A value in double quotes reads as the
// text between them, its escapes undone; any other value as it is.
std::string WriteString(std::string_view value);
std::string ReadString(std::string_view text);

// A colour identifier ("clGreen") where one has the value, else decimal;
// reads an identifier in any case or an integer.
std::string WriteColour(TColor value);
std::optional<TColor> ReadColour(std::string_view text);

// A font character set: its identifier ("GB2312_CHARSET") where it has one,
// else decimal; reads an identifier in any case or an integer.
std::string WriteCharset(int value);
std::optional<int> ReadCharset(std::string_view text);

// An enumeration stored by its enumerators' names, in declaration order.
using EnumeratorNames = std::span<const std::string_view>;
std::string WriteEnumerator(EnumeratorNames names, int value);
std::optional<int> ReadEnumerator(EnumeratorNames names, std::string_view text);

inline constexpr std::array<std::string_view, 3> kFontPitchNames{"fpDefault", "fpVariable", "fpFixed"};
inline constexpr std::array<std::string_view, 7> kFontQualityNames{
    "fqDefault", "fqDraft", "fqProof", "fqNonAntialiased", "fqAntialiased", "fqClearType", "fqClearTypeNatural"};

// Four integers separated by commas ("-1,-1,-1,-1"); a field that is not a
// number gives no value for that field only.
std::string WriteFourIntegers(const std::array<int, 4> &values);
std::array<std::optional<int>, 4> ReadFourIntegers(std::string_view text);

} // namespace tintorello
