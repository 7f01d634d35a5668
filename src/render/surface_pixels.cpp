#include "render/surface_pixels.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace tintorello {

namespace {

constexpr double kPi = std::numbers::pi;

// The pictures and the pickers take the arc tangent in single precision and
// widen it; the last bits decide hues that round at a half (straight up is
// 360 because float pi is a little larger than pi).
double SinglePrecisionAtan2(int y, int x)
{
    return static_cast<double>(std::atan2(static_cast<float>(y), static_cast<float>(x)));
}

// The HSV rectangle from the top (t = 0) down (t = 1): saturation rises at
// full value to the middle, then value falls at full saturation.
struct SaturationValueDown {
    int saturation;
    int value;
};
SaturationValueDown AlongHSVRectangle(double t)
{
    if (t <= 0.5)
        return {RoundHalfEven(t * 510), 255};
    return {255, RoundHalfEven((1 - t) * 510)};
}

RGBTriple Blend(RGBTriple colour, RGBTriple background, double t)
{
    const auto mix = [t](std::uint8_t c, std::uint8_t b) { return RoundHalfEven(c * t + b * (1 - t)); };
    return MakeRGBTriple(mix(colour.rgbtRed, background.rgbtRed), mix(colour.rgbtGreen, background.rgbtGreen),
                         mix(colour.rgbtBlue, background.rgbtBlue));
}

} // namespace

SurfaceBitmap::SurfaceBitmap(int w, int h, RGBTriple background)
    : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, PackPixel(background))
{
}

SurfaceBitmap BuildWheelBitmap(int Size, int Value, RGBTriple Background)
{
    SurfaceBitmap bitmap(Size + 1, Size, Background);
    const int r = Size / 2;
    if (Size < 2)
        return bitmap;
    for (int py = 0; py < Size; ++py) {
        const int dy = py - r; // positive below the centre
        for (int px = 0; px <= Size; ++px) {
            const int dx = (Size - r) - px; // positive left of the centre: the picture is mirrored
            const double d = std::sqrt(static_cast<double>(dx * dx + dy * dy));
            if (d > r)
                continue;
            const int S = RoundHalfEven(d * 255 / r);
            int H = RoundHalfEven((SinglePrecisionAtan2(dx, dy) / kPi + 1) * 180);
            if (H > 360)
                H -= 360;
            const RGBTriple colour = HSVToRGBTriple(H, S, Value);
            // The outermost pixel fades into the background for a smooth rim.
            bitmap.set(px, py, d <= r - 1.5 ? colour : Blend(colour, Background, std::clamp(r - d, 0.0, 1.0)));
        }
    }
    return bitmap;
}

SurfaceBitmap BuildSVSquareBitmap(int Size, int Hue, RGBTriple Background)
{
    const int Wd = Size + 1;
    SurfaceBitmap bitmap(Wd, Size, Background);
    if (Size < 2)
        return bitmap;
    for (int k = 0; k < Size; ++k) { // k counts rows from the bottom
        const int V = RoundHalfEven(k * 255.0 / Size);
        for (int px = 0; px < Wd; ++px)
            bitmap.set(px, Size - 1 - k, HSVToRGBTriple(Hue, RoundHalfEven(px * 255.0 / Wd), V));
    }
    return bitmap;
}

SurfaceBitmap BuildHSVRectBitmap(int Size, RGBTriple Background)
{
    const int Wd = Size, Ht = Size + 1;
    SurfaceBitmap bitmap(Wd, Ht, Background);
    if (Size < 2)
        return bitmap;
    for (int py = 0; py < Ht; ++py) {
        const SaturationValueDown sv = AlongHSVRectangle(static_cast<double>(py) / (Ht - 1));
        for (int px = 0; px < Wd; ++px)
            bitmap.set(px, py, HSVToRGBTriple(RoundHalfEven(px * 360.0 / (Wd - 1)), sv.saturation, sv.value));
    }
    return bitmap;
}

void DrawShiftedLeft(const SurfaceBitmap &generated, const PixelBuffer &image)
{
    const int columns = std::min(generated.width - 1, image.width);
    const int rows = std::min(generated.height, image.height);
    if (columns <= 0)
        return;
    for (int y = 0; y < rows; ++y)
        std::memcpy(image.bits + static_cast<std::ptrdiff_t>(y) * image.stride,
                    generated.pixels.data() + static_cast<std::ptrdiff_t>(y) * generated.width + 1,
                    static_cast<std::size_t>(columns) * sizeof(std::uint32_t));
}

HueSaturation WheelPointToHueSaturation(int X, int Y, int height)
{
    const int r = height / 2;
    const int dx = X - r, dy = Y - r;
    // Counter-clockwise from the right with y up; at the centre atan2 gives 0, so hue 90.
    int H = RoundHalfEven(450 - SinglePrecisionAtan2(-dy, dx) * 180 / kPi);
    if (H < 0)
        H += 360;
    else if (H > 360)
        H -= 360;
    const int dist = RoundHalfEven(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
    const int S = dist >= r ? 255 : MulDiv(dist, 255, r);
    return {H, S};
}

SaturationValue SVSquarePointToSaturationValue(int X, int Y, int height)
{
    return {RoundHalfEven(X * 255.0 / height), 255 - RoundHalfEven(Y * 255.0 / height)};
}

std::optional<HueSaturationValue> HSVRectPointToHSV(int X, int Y, int height)
{
    if (X < 0 || X >= height || Y < 0 || Y >= height)
        return std::nullopt;
    const SaturationValueDown sv = AlongHSVRectangle(static_cast<double>(Y) / (height - 1));
    return HueSaturationValue{RoundHalfEven(X * 360.0 / (height - 1)), sv.saturation, sv.value};
}

} // namespace tintorello
