#include "cli/untranslated_output.h"

namespace tintorello::cli {

// POSIX streams never translate line ends.
void leaveLineEndsAlone() {}

} // namespace tintorello::cli
