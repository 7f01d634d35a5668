#pragma once
// The colour functions of CSS Color 4 for sRGB colours: hsl() and hwb(),
// lab() and lch() (CIE Lab in D50, as CSS defines them), oklab() and
// oklch(). Written with space-separated components and "/ alpha" when the
// colour is not opaque, and read as CSS reads them (numbers or percentages,
// "none", hue units, hsl()'s comma form). A colour outside sRGB is held to
// its nearest channel ends.

#include "model/colour.h"
#include "model/result.h"

#include <optional>
#include <string>
#include <string_view>

namespace tintorello {

enum class CssFunction { Hsl, Hwb, Lab, Lch, Oklab, Oklch };

// Lab-like coordinates: lightness and two axes, or lightness, chroma, hue.
struct ColourCoordinates {
    double first = 0, second = 0, third = 0;
};

// The conversions CSS Color 4 specifies (sRGB <-> linear <-> XYZ D65 <->
// OKLab; Lab through XYZ D50 with the Bradford adaptation), on 8-bit sRGB.
ColourCoordinates SrgbToLab(TColor colour);
ColourCoordinates SrgbToOklab(TColor colour);
TColor LabToSrgb(const ColourCoordinates &lab);
TColor OklabToSrgb(const ColourCoordinates &oklab);

struct CssColour {
    TColor colour = 0;
    std::optional<int> alpha; // 0..255, when the text gave one
};

// alpha: 0..255; 255 writes none.
std::string FormatCssColour(TColor colour, int alpha, CssFunction function);
Result<CssColour> ParseCssColour(std::string_view text, CssFunction function);
// rgb() and rgba(), only read: channels 0..255 or percentages.
Result<CssColour> ParseCssRgb(std::string_view text);

} // namespace tintorello
