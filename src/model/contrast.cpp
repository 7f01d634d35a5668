/*
 * Blends a translucent foreground over its opaque background, decodes both colours to linear
 * light, weights them into relative luminance and divides the larger by the smaller, each plus
 * 0.05. The verdicts and the two-decimal text then come from that ratio.
 */
#include "model/contrast.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>

namespace tintorello {
namespace {

double linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

} // namespace

SeenColour Composite(TColor foreground, int alpha, TColor background)
{
    // Alpha outside 0..255 is clamped, so 300 counts as opaque and -5 as fully transparent.
    const double a = std::clamp(alpha, 0, 255) / 255.0;
    const auto mix = [a](int over, int under) { return (a * over + (1 - a) * under) / 255.0; };
    return {mix(redOf(foreground), redOf(background)), mix(greenOf(foreground), greenOf(background)),
            mix(blueOf(foreground), blueOf(background))};
}

double RelativeLuminance(const SeenColour &c)
{
    return 0.2126 * linear(c.red) + 0.7152 * linear(c.green) + 0.0722 * linear(c.blue);
}

double ContrastRatio(const SeenColour &one, const SeenColour &other)
{
    const double a = RelativeLuminance(one), b = RelativeLuminance(other);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

double ContrastRatio(TColor foreground, int alpha, TColor background)
{
    // Compositing the background over itself at full alpha only rescales its channels to 0..1.
    return ContrastRatio(Composite(foreground, alpha, background), Composite(background, 255, background));
}

ContrastVerdicts VerdictsOf(double ratio)
{
    return {ratio >= 4.5, ratio >= 3, ratio >= 7, ratio >= 4.5};
}

std::string RatioText(double ratio)
{
    char text[32];
    // The string is built from the range up to to_chars' end pointer, so no terminator is needed;
    // 21 gives "21.00".
    return {text, std::to_chars(std::begin(text), std::end(text), ratio, std::chars_format::fixed, 2).ptr};
}

} // namespace tintorello
