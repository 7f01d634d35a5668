#include "render/track_pixels.h"

#include <algorithm>
#include <cassert>
#include <climits>
#include <cstdlib>

namespace tintorello {

namespace {

int Trunc(double x)
{
    return static_cast<int>(x);
}

// The colour of one column of a row-copied track. `ramp` reaches 255 at the
// last column; `t` stops short of it (the HSV channels never show their maximum).
using ColumnColour = RGBTriple (*)(const TrackBases &b, int ramp, int t);

constexpr ColumnColour kColumnColours[] = {
    // rcRed, rcGreen, rcBlue
    [](const TrackBases &b, int ramp, int) { return MakeRGBTriple(ramp, b.BaseG, b.BaseB); },
    [](const TrackBases &b, int ramp, int) { return MakeRGBTriple(b.BaseR, ramp, b.BaseB); },
    [](const TrackBases &b, int ramp, int) { return MakeRGBTriple(b.BaseR, b.BaseG, ramp); },
    // rcBrightness: a plain grey ramp, whatever the colour
    [](const TrackBases &, int ramp, int) { return MakeRGBTriple(ramp, ramp, ramp); },
    // rcAlpha: every pixel differs, see RenderAlphaTrack
    nullptr,
    // rcHue, rcSaturation, rcValue
    [](const TrackBases &b, int, int t) { return HSVToRGBTriple(MulDiv(360, t, 255), b.BaseS, b.BaseV); },
    [](const TrackBases &b, int, int t) { return HSVToRGBTriple(b.BaseH, t, b.BaseV); },
    [](const TrackBases &b, int, int t) { return HSVToRGBTriple(b.BaseH, b.BaseS, t); },
};

// The gradient runs along the track only: one row is computed and copied.
void RenderRowCopiedTrack(ColumnColour columnColour, const TrackBases &bases, const PixelBuffer &out)
{
    const int w = out.width;
    const double s = 255.0 / w;
    std::uint32_t *firstRow = out.bits;
    for (int i = 0; i < w; ++i) {
        const int ramp = w > 1 ? i * 255 / (w - 1) : 0;
        firstRow[i] = PackPixel(columnColour(bases, ramp, Trunc(i * s)));
    }
    for (int j = 1; j < out.height; ++j)
        std::copy(firstRow, firstRow + w, out.bits + static_cast<std::ptrdiff_t>(j) * out.stride);
}

// The colour at alpha `a` laid over a checkerboard of white and grey 192,
// in 5-pixel cells and two bands that swap which cells are dark.
void RenderAlphaTrack(const TrackBases &bases, const PixelBuffer &out)
{
    constexpr int kCellWidth = 5;
    constexpr int kBandHeight = 6;
    const double s = 255.0 / out.width;
    const double s2 = 192.0 / out.width;
    for (int i = 0; i < out.width; ++i) {
        const int a = Trunc(i * s);
        const int b = Trunc(i * s2);
        const auto over = [a](int c, int background) { return MulDiv(c, a, 255) + background; };
        const std::uint32_t light = PackPixel(
            MakeRGBTriple(over(bases.BaseR, 255 - a), over(bases.BaseG, 255 - a), over(bases.BaseB, 255 - a)));
        const std::uint32_t dark = PackPixel(
            MakeRGBTriple(over(bases.BaseR, 192 - b), over(bases.BaseG, 192 - b), over(bases.BaseB, 192 - b)));
        const bool evenCell = (i / kCellWidth) % 2 == 0;
        for (int j = 0; j < out.height; ++j) {
            const bool upperBand = j < kBandHeight;
            out.bits[static_cast<std::ptrdiff_t>(j) * out.stride + i] = evenCell == upperBand ? dark : light;
        }
    }
}

RGB Shifted(RGB c, int delta)
{
    const auto channel = [delta](int v) { return std::clamp(v + delta, 0, 255); };
    return {channel(c.R), channel(c.G), channel(c.B)};
}

// Lengths along the track and across it, so one formula serves both orientations.
struct Axes {
    int length;
    int breadth;
    int thumbAlong;
    int thumbAcross;
};

bool IsHorizontal(const TrackerMetrics &m)
{
    return m.orientation == TjtbOrientation::jtbHorizontal;
}

Axes AxesOf(const TrackerMetrics &m)
{
    if (IsHorizontal(m))
        return {m.width, m.height, m.thumbWidth, m.thumbHeight};
    return {m.height, m.width, m.thumbHeight, m.thumbWidth};
}

PixelRect FromAxes(const TrackerMetrics &m, int alongLow, int acrossLow, int alongHigh, int acrossHigh)
{
    if (IsHorizontal(m))
        return {alongLow, acrossLow, alongHigh, acrossHigh};
    return {acrossLow, alongLow, acrossHigh, alongHigh};
}

} // namespace

int MulDiv(int a, int b, int c)
{
    assert(c != 0);
    const std::int64_t product = std::int64_t{a} * b;
    std::int64_t quotient = product / c;
    const std::int64_t remainder = product % c;
    if (2 * std::llabs(remainder) >= std::llabs(c))
        quotient += (product < 0) == (c < 0) ? 1 : -1;
    return static_cast<int>(quotient);
}

void RenderTrack(TRGBChannel channel, const TrackBases &bases, const PixelBuffer &out)
{
    if (out.width <= 0 || out.height <= 0)
        return;
    if (channel == TRGBChannel::rcAlpha)
        RenderAlphaTrack(bases, out);
    else
        RenderRowCopiedTrack(kColumnColours[static_cast<std::size_t>(channel)], bases, out);
}

ThumbShades ComputeThumbShades(RGB thumbColor)
{
    return {Shifted(thumbColor, 20), Shifted(thumbColor, -20), Shifted(thumbColor, -40)};
}

RGB ThumbRowColour(const ThumbShades &shades, int row, int rows)
{
    const double fraction = static_cast<double>(row) / rows;
    const auto blend = [fraction](int light, int dark) { return light + RoundHalfEven((dark - light) * fraction); };
    return {blend(shades.light.R, shades.dark.R), blend(shades.light.G, shades.dark.G),
            blend(shades.light.B, shades.dark.B)};
}

ThumbRange ComputeThumbRange(const TrackerMetrics &m)
{
    const Axes axes = AxesOf(m);
    return {axes.thumbAlong / 2 + 5, axes.length - axes.thumbAlong / 2 - 5};
}

PixelRect ComputeTrackRect(const TrackerMetrics &m)
{
    const ThumbRange thumb = ComputeThumbRange(m);
    // Across a horizontal track the margins are fixed and the track height plays no part.
    const int margin = IsHorizontal(m) ? 5 : (m.width - m.trackHeight) / 2;
    return FromAxes(m, thumb.min, margin, thumb.max, AxesOf(m).breadth - margin);
}

PixelRect ComputeHitRect(const TrackerMetrics &m, const PixelRect &track)
{
    const int grow = (AxesOf(m).thumbAcross - m.trackHeight) / 2;
    return IsHorizontal(m) ? track.adjusted(0, -grow, 0, grow) : track.adjusted(-grow, 0, grow, 0);
}

PixelRect ComputeThumbRect(const TrackerMetrics &m, int thumbPosition)
{
    const Axes axes = AxesOf(m);
    const int margin = (axes.breadth - axes.thumbAcross) / 2;
    const int half = axes.thumbAlong / 2;
    return FromAxes(m, thumbPosition - half, margin, thumbPosition + half, axes.breadth - margin);
}

int ValueToThumbPosition(const ThumbRange &thumb, const ValueRange &range, int value)
{
    const double fraction =
        (static_cast<double>(value) - range.minimum) / (static_cast<double>(range.maximum) - range.minimum);
    return thumb.min + RoundHalfEven((thumb.max - thumb.min) * fraction);
}

int ThumbPositionToValue(const ThumbRange &thumb, const ValueRange &range, int position)
{
    // A slider too short for any thumb travel has nowhere to map from.
    if (thumb.max == thumb.min)
        return range.minimum;
    const double exact = range.minimum + (static_cast<double>(position) - thumb.min) / (thumb.max - thumb.min) *
                                             (static_cast<double>(range.maximum) - range.minimum);
    int value = RoundHalfEven(std::clamp(exact, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
    if (range.step > 1)
        value = value / range.step * range.step;
    return std::clamp(value, range.minimum, range.maximum);
}

int DragThumbPosition(TjtbOrientation orientation, const PixelRect &innerTrack, int x, int y)
{
    const bool horizontal = orientation == TjtbOrientation::jtbHorizontal;
    const int low = horizontal ? innerTrack.left : innerTrack.top;
    const int high = horizontal ? innerTrack.right : innerTrack.bottom;
    const int along = AlongTrack(orientation, x, y);
    if (along < low)
        return low - 1;
    if (along > high)
        return high + 1;
    return along;
}

} // namespace tintorello
