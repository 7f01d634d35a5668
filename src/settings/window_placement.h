#pragma once
// The window's position in the settings file: "FormVersion", the placement
// keys and the rule that decides whether a stored position still fits the
// screens.

#include "settings/ini_file.h"

#include <array>
#include <optional>
#include <vector>

namespace tintorello {

struct ScreenPoint {
    int x = 0, y = 0;
    friend bool operator==(const ScreenPoint &, const ScreenPoint &) = default;
};

// A rectangle whose right and bottom lie just outside it.
struct ScreenRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool contains(ScreenPoint p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
};

// What the placement keys depend on.
struct ScreenFacts {
    int desktopWidth = 0, desktopHeight = 0; // the whole desktop, all monitors
    int pixelsPerInch = 96;
    std::vector<ScreenRect> monitors;
};

struct WindowPlacement {
    int flags = 0;
    // Minimised and maximised positions; this program never has either.
    std::array<int, 4> minMaxPos{-1, -1, -1, -1};
    ScreenRect normPos; // the window's outer rectangle
};

// "FormVersion" below 0 stops every restore.
bool RestoreAllowed(const IniFile &file);
void WriteFormVersion(IniFile &file);

// Flags, PixelsPerInch, then MinMaxPos and NormPos each twice: with the
// desktop size in the key's name and without.
void WritePlacement(IniFile &file, const WindowPlacement &placement, const ScreenFacts &screens);

// Where the stored placement puts the window's top-left corner: nowhere (the
// window stays centred) unless a position is stored for the current pixels
// per inch, is not empty, and both its corners lie on a monitor. A field
// that is not a number keeps the current coordinate.
std::optional<ScreenPoint> StoredPosition(const IniFile &file, const ScreenFacts &screens, ScreenPoint current);

} // namespace tintorello
