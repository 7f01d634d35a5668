// The colour the X screen shows at one point, for the end-to-end tests: a
// single GetImage of one pixel, far cheaper than a screenshot tool's start.
//
//   screen_pixel X Y      prints RRGGBB

#include <xcb/xcb.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

struct Visual {
    std::uint32_t red, green, blue;
};

const xcb_visualtype_t *rootVisual(const xcb_screen_t *screen)
{
    for (auto depths = xcb_screen_allowed_depths_iterator(screen); depths.rem; xcb_depth_next(&depths))
        for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem; xcb_visualtype_next(&visuals))
            if (visuals.data->visual_id == screen->root_visual)
                return visuals.data;
    return nullptr;
}

// The 8-bit value of the channel that MASK selects in PIXEL.
unsigned channel(std::uint32_t pixel, std::uint32_t mask)
{
    const unsigned value = (pixel & mask) >> std::countr_zero(mask);
    const int bits = std::popcount(mask);
    return bits >= 8 ? value >> (bits - 8) : value * 255 / ((1u << bits) - 1);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: screen_pixel X Y\n");
        return 2;
    }
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "screen_pixel: cannot open the display\n");
        return 1;
    }
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_visualtype_t *visual = rootVisual(screen);
    const auto x = static_cast<std::int16_t>(std::atoi(argv[1]));
    const auto y = static_cast<std::int16_t>(std::atoi(argv[2]));
    const std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> image(
        xcb_get_image_reply(
            connection, xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, x, y, 1, 1, ~0u), nullptr),
        &std::free);
    if (!image || !visual || xcb_get_image_data_length(image.get()) < 4) {
        std::fprintf(stderr, "screen_pixel: cannot read the screen at %s,%s\n", argv[1], argv[2]);
        return 1;
    }
    std::uint32_t pixel;
    std::memcpy(&pixel, xcb_get_image_data(image.get()), sizeof pixel); // the server's byte order is ours
    std::printf("%02X%02X%02X\n", channel(pixel, visual->red_mask), channel(pixel, visual->green_mask),
                channel(pixel, visual->blue_mask));
    xcb_disconnect(connection);
    return 0;
}
