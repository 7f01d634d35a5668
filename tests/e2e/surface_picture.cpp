// What the end-to-end test of the picker surface expects to see: the surface
// image as the program composes it, written as a binary PPM, and the colour a
// press on the colour wheel gives.
//
//   surface_picture wheel VALUE WIDTH HEIGHT OUT.ppm
//   surface_picture wheel-colour X Y HEIGHT VALUE      prints RRGGBB

#include "render/surface_pixels.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace tintorello;

int WritePicture(int value, int width, int height, const char *path)
{
    std::vector<std::uint32_t> image(static_cast<size_t>(width) * height, PackPixel(MakeRGBTriple(204, 204, 204)));
    DrawShiftedLeft(BuildWheelBitmap(height, value, MakeRGBTriple(200, 200, 200)),
                    {image.data(), width, height, width});
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << width << " " << height << "\n255\n";
    for (std::uint32_t pixel : image) {
        const RGBTriple p = UnpackPixel(pixel);
        out.put(static_cast<char>(p.rgbtRed)).put(static_cast<char>(p.rgbtGreen)).put(static_cast<char>(p.rgbtBlue));
    }
    return out ? 0 : 1;
}

int PrintWheelColour(int x, int y, int height, int value)
{
    const HueSaturation picked = WheelPointToHueSaturation(x, y, height);
    const auto rgb = HSVToRGB(picked.hue, picked.saturation, value);
    if (!rgb)
        return 1;
    std::printf("%02X%02X%02X\n", rgb->R, rgb->G, rgb->B);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "wheel" && argc == 6)
        return WritePicture(std::stoi(argv[2]), std::stoi(argv[3]), std::stoi(argv[4]), argv[5]);
    if (command == "wheel-colour" && argc == 6)
        return PrintWheelColour(std::stoi(argv[2]), std::stoi(argv[3]), std::stoi(argv[4]), std::stoi(argv[5]));
    std::fprintf(stderr, "usage: surface_picture wheel VALUE WIDTH HEIGHT OUT.ppm\n"
                         "       surface_picture wheel-colour X Y HEIGHT VALUE\n");
    return 2;
}
