#pragma once
// Text from outside (a file, the command line) quoted back in a message or on
// a terminal: shown, never obeyed, and never so long that it buries the rest.

#include <cstddef>
#include <string>
#include <string_view>

namespace tintorello {

// The text with each byte of a control character (C0, DEL or C1) and each
// byte that begins no well-formed UTF-8 sequence written as \xHH, and a
// backslash as \\, so a terminal or a message box shows what was read
// instead of obeying it, and an escape reads back unambiguously.
std::string EscapeControls(std::string_view text);

// True when the text holds a character or byte that EscapeControls writes as \xHH.
bool HasControls(std::string_view text);

// At most this many characters of a quoted text are shown.
inline constexpr std::size_t kQuotedCharacters = 80;

// EscapeControls of the text's first kQuotedCharacters characters, with "…"
// after them when the text goes on.
std::string QuoteShort(std::string_view text);

} // namespace tintorello
