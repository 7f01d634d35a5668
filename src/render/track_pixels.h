#pragma once
// The pixel arithmetic of the channel slider, kept free of the toolkit so it
// can be tested headless: the gradient track of each channel, the thumb's
// shading and the slider geometry (areas, value <-> thumb position).

#include "model/colour.h"

#include <cstdint>

namespace tintorello {

// The channel a slider shows; the numbers are shared with the rest of the program.
enum class TRGBChannel : std::uint8_t {
    rcRed = 0,
    rcGreen,
    rcBlue,
    rcBrightness,
    rcAlpha,
    rcHue,
    rcSaturation,
    rcValue
};

// The current colour's components a track is drawn around; each channel
// ignores its own.
struct TrackBases {
    std::uint8_t BaseR = 0;
    std::uint8_t BaseG = 0;
    std::uint8_t BaseB = 0;
    std::uint16_t BaseH = 0; // 0..360
    std::uint8_t BaseS = 0;
    std::uint8_t BaseV = 0;
    friend bool operator==(const TrackBases &, const TrackBases &) = default;
};

// A rectangle in client pixels; contains its left and top edges, not its right and bottom ones.
struct PixelRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool isEmpty() const { return width() <= 0 || height() <= 0; }
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    PixelRect adjusted(int dLeft, int dTop, int dRight, int dBottom) const
    {
        return {left + dLeft, top + dTop, right + dRight, bottom + dBottom};
    }
    friend bool operator==(const PixelRect &, const PixelRect &) = default;
};

// a * b / c with a 64-bit intermediate, rounded to nearest, halves away from zero. c must not be 0.
int MulDiv(int a, int b, int c);

// 32-bit pixels 0xFFRRGGBB: the in-memory layout of an opaque 32-bit RGB image,
// so a toolkit image can lend its bits without conversion.
constexpr std::uint32_t PackPixel(RGBTriple p)
{
    return 0xFF000000u | std::uint32_t{p.rgbtRed} << 16 | std::uint32_t{p.rgbtGreen} << 8 | p.rgbtBlue;
}
constexpr RGBTriple UnpackPixel(std::uint32_t pixel)
{
    return {static_cast<std::uint8_t>(pixel), static_cast<std::uint8_t>(pixel >> 8),
            static_cast<std::uint8_t>(pixel >> 16)};
}

// A caller-owned block of packed pixels; stride counts pixels, not bytes.
struct PixelBuffer {
    std::uint32_t *bits = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
};

// Fills the whole buffer with the track of the channel: what the colour would
// become at each position of the thumb. Allocates nothing.
void RenderTrack(TRGBChannel channel, const TrackBases &bases, const PixelBuffer &out);
// The bases a channel's track is drawn from, the others zero: the hue track
// shows every hue at the bases' saturation and value, the red track every
// red at their green and blue, the brightness track a plain grey ramp.
TrackBases BasesShownBy(TRGBChannel channel, const TrackBases &bases);

// The thumb is shaded from a lighter top to a darker bottom, with a darker outline.
struct ThumbShades {
    RGB light;
    RGB dark;
    RGB outline;
};
ThumbShades ComputeThumbShades(RGB thumbColor);
// Colour of pixel row `row` of a thumb `rows` pixels high.
RGB ThumbRowColour(const ThumbShades &shades, int row, int rows);

// What the slider's geometry depends on; the track runs left to right.
struct TrackerMetrics {
    int width = 0;
    int height = 0;
    int thumbWidth = 0;
    int thumbHeight = 0;
    int trackHeight = 0;
};

// The x of the thumb centre for the value 0 and for the maximum.
struct ThumbRange {
    int min = 0;
    int max = 0;
    friend bool operator==(const ThumbRange &, const ThumbRange &) = default;
};

ThumbRange ComputeThumbRange(const TrackerMetrics &m);
PixelRect ComputeTrackRect(const TrackerMetrics &m);
// Where a press starts a drag: the track grown across to the thumb's extent.
PixelRect ComputeHitRect(const TrackerMetrics &m, const PixelRect &track);
PixelRect ComputeThumbRect(const TrackerMetrics &m, int thumbPosition);

// Values run from 0 to maximum (above 0).
int ValueToThumbPosition(const ThumbRange &thumb, int maximum, int value);
// Rounds, then clamps to 0..maximum.
int ThumbPositionToValue(const ThumbRange &thumb, int maximum, int position);

// Thumb centre during a drag: follows the pointer's x inside the inner track
// area, pinned just outside its ends beyond them (the thumb range, as the track has a border).
int DragThumbPosition(const PixelRect &innerTrack, int x);

} // namespace tintorello
