#pragma once
// The fifteen colour code notations: formatting a colour as code and reading
// a code back under a chosen notation.

#include "model/colour.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tintorello {

// The item index of the notation box; None when nothing is selected.
enum class NotationIndex : int {
    None = -1,
    HTMLHex = 0,
    DelphiHex,
    VBHex,
    CppHex,
    RGBValues,
    RGBPercent,
    HSL,
    HSV,
    CMY,
    CMYK,
    Photoshop,
    Powerbuilder,
    AndroidTransparent,
    CSSRGBA,
    RGB565,
    // CSS Color 4's functions, after the fifteen (a stored index keeps its meaning).
    CSSHsl,
    CSSHwb,
    CSSLab,
    CSSLch,
    CSSOklab,
    CSSOklch,
};
inline constexpr int kNotationCount = 21;

// Captions of the notation box, in index order (UTF-8).
std::string_view NotationCaption(NotationIndex n);
// NotationIndex for 0..kNotationCount - 1, None for anything else.
NotationIndex NotationFromIndex(int index);

// The code of a colour; alpha (0..255) is used by the notations that carry
// one (the CSS functions write it when it is below 255).
std::string FormatColorCode(TColor color, NotationIndex n, int alpha, bool upperCase);

struct ColorCode {
    TColor color;
    std::optional<int> alpha; // set when the text gave one (the notations that carry alpha)
};
// Reads a code under one notation; failures carry a reason for the caller to show.
Result<ColorCode> ParseColorCode(std::string_view text, NotationIndex n);
// Reads a code under the chosen notation or, when it does not read there,
// in the one notation its own form names: "#RRGGBB", "#RRGGBBAA", "$...",
// "&H...", "0x" with 8 or 4 digits, rgb(), hsl(), hwb(), lab(), lch(),
// oklab(), oklch(). Forms several notations share (plain numbers, "30, 100%,
// 50%") are left to the chosen one. The chosen notation's reason on failure.
Result<ColorCode> ParseAnyColorCode(std::string_view text, NotationIndex chosen);

} // namespace tintorello
