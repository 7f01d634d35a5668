#pragma once
// Standard output and error carry exactly the bytes written: Windows would
// otherwise turn each "\n" into "\r\n", and the CR LF lines of a ".plt" file
// into CR CR LF.

namespace tintorello::cli {

void leaveLineEndsAlone();

} // namespace tintorello::cli
