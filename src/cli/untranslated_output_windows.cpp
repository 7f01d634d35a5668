/*
 * Puts stdout and stderr in binary mode, so the C runtime writes each byte unchanged.
 */
#include "cli/untranslated_output.h"

#include <cstdio>
#include <fcntl.h>
#include <io.h>

namespace tintorello::cli {

void leaveLineEndsAlone()
{
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

} // namespace tintorello::cli
