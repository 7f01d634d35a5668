#pragma once
// What the command line asks of a start, and the colour argument.

#include "model/colour.h"

#include <string>
#include <string_view>
#include <vector>

namespace tintorello {

struct StartupOptions {
    bool singleInstance = true; // cleared by /multi
    bool allowClose = false;    // /allowclose, /notray
    bool startHidden = false;   // /autostart, cancelled by /notray
    bool noTray = false;        // /notray
    bool pick = false;          // /pick: pick a colour from the screen at once
    std::string colour;         // the last argument made only of "#" and hex digits
};

// Examines the arguments after argument 0 (the program's name) in order.
// Unknown arguments are ignored.
StartupOptions ScanArguments(const std::vector<std::string> &arguments);

// The colour argument: its last six characters as three hexadecimal pairs.
Result<TColor> ParseParamColor(std::string_view paramcolor);

} // namespace tintorello
