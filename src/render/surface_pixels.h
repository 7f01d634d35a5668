#pragma once
// The picker surfaces' pixel arithmetic, kept free of the toolkit so it can be
// tested headless: the three pictures of the HSV space (colour wheel, SV
// square, HSV rectangle), how a picture lands on the surface image, and the
// mapping of a pointer position back to hue, saturation and value.

#include "model/colour.h"
#include "render/track_pixels.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace tintorello {

// What the surface shows (`odisplaymode`); any other number draws and picks
// like the HSV rectangle.
namespace SurfaceMode {
inline constexpr int ColorWheel = 1;
inline constexpr int SVSquare = 2;
inline constexpr int HSVRectangle = 3;
} // namespace SurfaceMode

// A generated picture: packed pixels (see PackPixel), rows from the top.
struct SurfaceBitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    SurfaceBitmap(int w, int h, RGBTriple background);
    RGBTriple at(int x, int y) const { return UnpackPixel(pixels[index(x, y)]); }
    void set(int x, int y, RGBTriple p) { pixels[index(x, y)] = PackPixel(p); }

private:
    std::size_t index(int x, int y) const { return static_cast<std::size_t>(y) * width + x; }
};

// (Size + 1) x Size: hue around the circle (red at the top, clockwise),
// saturation from the centre out, at the given value; outside the circle the
// background, blended into it over the outermost pixel.
SurfaceBitmap BuildWheelBitmap(int Size, int Value, RGBTriple Background);
// (Size + 1) x Size: saturation left to right, value bottom to top, at the given hue.
SurfaceBitmap BuildSVSquareBitmap(int Size, int Hue, RGBTriple Background);
// Size x (Size + 1): hue left to right; down to the middle row saturation
// rises at full value, below it value falls at full saturation.
SurfaceBitmap BuildHSVRectBitmap(int Size, RGBTriple Background);
// Below 2 x 2 a picture has no room for its gradients: such sizes give the
// background only.

// Copies a generated picture onto the surface image one pixel to the left:
// generated column c lands at column c - 1, column 0 and whatever lies past
// the image's right or bottom edge is cut off, and image pixels it does not
// reach keep their content.
void DrawShiftedLeft(const SurfaceBitmap &generated, const PixelBuffer &image);

// Pointer positions in the image's pixels, `height` being the image's height.
struct HueSaturation {
    int hue;
    int saturation;
    friend bool operator==(const HueSaturation &, const HueSaturation &) = default;
};
// Always in range: outside the circle the saturation is full at the pointer's angle.
HueSaturation WheelPointToHueSaturation(int X, int Y, int height);

// Left, right, above or below the square a component falls outside 0..255.
struct SaturationValue {
    int saturation;
    int value;
    friend bool operator==(const SaturationValue &, const SaturationValue &) = default;
};
SaturationValue SVSquarePointToSaturationValue(int X, int Y, int height);

struct HueSaturationValue {
    int hue;
    int saturation;
    int value;
    friend bool operator==(const HueSaturationValue &, const HueSaturationValue &) = default;
};
// Nothing outside the height x height square from the image's top-left corner.
std::optional<HueSaturationValue> HSVRectPointToHSV(int X, int Y, int height);

} // namespace tintorello
