#include "render/track_pixels.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <vector>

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
// in 5-pixel cells and two bands that swap which cells are dark. Each band's
// row is computed once and copied.
void RenderAlphaTrack(const TrackBases &bases, const PixelBuffer &out)
{
    constexpr int kCellWidth = 5;
    constexpr int kBandHeight = 6;
    const double s = 255.0 / out.width;
    const double s2 = 192.0 / out.width;
    std::uint32_t *upperRow = out.bits;
    std::vector<std::uint32_t> lowerRow(static_cast<std::size_t>(out.width));
    for (int i = 0; i < out.width; ++i) {
        const int a = Trunc(i * s);
        const int b = Trunc(i * s2);
        // c·a/255 rounded half up, as MulDiv rounds it (both are never negative).
        const auto over = [a](int c, int background) { return (2 * c * a + 255) / 510 + background; };
        const std::uint32_t light = PackPixel(
            MakeRGBTriple(over(bases.BaseR, 255 - a), over(bases.BaseG, 255 - a), over(bases.BaseB, 255 - a)));
        const std::uint32_t dark = PackPixel(
            MakeRGBTriple(over(bases.BaseR, 192 - b), over(bases.BaseG, 192 - b), over(bases.BaseB, 192 - b)));
        const bool evenCell = (i / kCellWidth) % 2 == 0;
        upperRow[i] = evenCell ? dark : light;
        lowerRow[static_cast<std::size_t>(i)] = evenCell ? light : dark;
    }
    for (int j = 1; j < out.height; ++j)
        std::copy_n(j < kBandHeight ? upperRow : lowerRow.data(), out.width,
                    out.bits + static_cast<std::ptrdiff_t>(j) * out.stride);
}

RGB Shifted(RGB c, int delta)
{
    const auto channel = [delta](int v) { return std::clamp(v + delta, 0, 255); };
    return {channel(c.R), channel(c.G), channel(c.B)};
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

TrackBases BasesShownBy(TRGBChannel channel, const TrackBases &b)
{
    switch (channel) {
    case TRGBChannel::rcRed:
        return {.BaseG = b.BaseG, .BaseB = b.BaseB};
    case TRGBChannel::rcGreen:
        return {.BaseR = b.BaseR, .BaseB = b.BaseB};
    case TRGBChannel::rcBlue:
        return {.BaseR = b.BaseR, .BaseG = b.BaseG};
    case TRGBChannel::rcBrightness:
        return {};
    case TRGBChannel::rcAlpha:
        return {.BaseR = b.BaseR, .BaseG = b.BaseG, .BaseB = b.BaseB};
    case TRGBChannel::rcHue:
        return {.BaseS = b.BaseS, .BaseV = b.BaseV};
    case TRGBChannel::rcSaturation:
        return {.BaseH = b.BaseH, .BaseV = b.BaseV};
    case TRGBChannel::rcValue:
        return {.BaseH = b.BaseH, .BaseS = b.BaseS};
    }
    return b;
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
    return {m.thumbWidth / 2 + 5, m.width - m.thumbWidth / 2 - 5};
}

// Above and below the track the margins are fixed; the track height plays no part.
PixelRect ComputeTrackRect(const TrackerMetrics &m)
{
    constexpr int kMargin = 5;
    const ThumbRange thumb = ComputeThumbRange(m);
    return {thumb.min, kMargin, thumb.max, m.height - kMargin};
}

PixelRect ComputeHitRect(const TrackerMetrics &m, const PixelRect &track)
{
    const int grow = (m.thumbHeight - m.trackHeight) / 2;
    return track.adjusted(0, -grow, 0, grow);
}

PixelRect ComputeThumbRect(const TrackerMetrics &m, int thumbPosition)
{
    const int margin = (m.height - m.thumbHeight) / 2;
    const int half = m.thumbWidth / 2;
    return {thumbPosition - half, margin, thumbPosition + half, m.height - margin};
}

int ValueToThumbPosition(const ThumbRange &thumb, int maximum, int value)
{
    const double fraction = static_cast<double>(value) / maximum;
    return thumb.min + RoundHalfEven((thumb.max - thumb.min) * fraction);
}

int ThumbPositionToValue(const ThumbRange &thumb, int maximum, int position)
{
    // A slider too short for any thumb travel has nowhere to map from.
    if (thumb.max == thumb.min)
        return 0;
    const double exact = (static_cast<double>(position) - thumb.min) / (thumb.max - thumb.min) * maximum;
    return RoundHalfEven(std::clamp(exact, 0.0, static_cast<double>(maximum)));
}

int DragThumbPosition(const PixelRect &innerTrack, int x)
{
    if (x < innerTrack.left)
        return innerTrack.left - 1;
    if (x > innerTrack.right)
        return innerTrack.right + 1;
    return x;
}

} // namespace tintorello
