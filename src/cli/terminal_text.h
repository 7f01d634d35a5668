#pragma once
// Text from the command line shown back on a terminal.

#include <string>
#include <string_view>

namespace tintorello::cli {

// The text with each byte of a control character (C0, DEL or C1) and each
// byte that begins no well-formed UTF-8 sequence written as \xHH, and a
// backslash as \\, so the terminal shows what the user typed instead of
// obeying it, and an escape reads back unambiguously.
std::string escapeForTerminal(std::string_view text);

} // namespace tintorello::cli
