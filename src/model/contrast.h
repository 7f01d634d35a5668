#pragma once
// WCAG 2 contrast: the relative luminance of sRGB colours, the ratio of two,
// and the four verdicts of the success criteria 1.4.3 and 1.4.6. A colour
// with alpha is first laid over its background, as contrast checkers do.

#include "model/colour.h"

#include <string>

namespace tintorello {

// The colour seen when `foreground` with `alpha` (0..255) lies over an
// opaque `background`, channel by channel, before rounding.
struct SeenColour {
    double red, green, blue; // 0..1
};
SeenColour Composite(TColor foreground, int alpha, TColor background);

double RelativeLuminance(const SeenColour &colour);
// 1 to 21.
double ContrastRatio(const SeenColour &one, const SeenColour &other);
// The ratio of `foreground` (with its alpha) laid over `background`, against it.
double ContrastRatio(TColor foreground, int alpha, TColor background);

struct ContrastVerdicts {
    bool aaNormal;  // 4.5:1
    bool aaLarge;   // 3:1
    bool aaaNormal; // 7:1
    bool aaaLarge;  // 4.5:1
};
ContrastVerdicts VerdictsOf(double ratio);

// Two decimals, rounded as contrast checkers show it. The verdicts come
// from the unrounded ratio, as WCAG says: 4.496 shows as "4.50" and fails AA.
std::string RatioText(double ratio);

} // namespace tintorello
