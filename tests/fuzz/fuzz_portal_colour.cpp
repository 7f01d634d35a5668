// The desktop portal's colour answer: three numbers, meant to run from 0 to
// 1, that any program on the session bus may send. Every answer gives a
// colour or none, never a fault: none exactly when a number is not finite,
// and a number in 0 ... 1 gives its nearest byte.

#include "fuzz_support.h"
#include "platform/color_portal.h"

#include <array>
#include <cmath>
#include <cstring>

using namespace tintorello;
using fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::array<double, 3> channels{};
    if (size < sizeof channels)
        return 0;
    std::memcpy(channels.data(), data, sizeof channels);
    const auto colour = platform::portalColor(channels[0], channels[1], channels[2]);
    const bool finite = std::isfinite(channels[0]) && std::isfinite(channels[1]) && std::isfinite(channels[2]);
    require(colour.has_value() == finite, "only numbers that are not finite give no colour");
    if (!colour)
        return 0;
    const std::array<int, 3> bytes{colour->red(), colour->green(), colour->blue()};
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (channels[i] >= 0 && channels[i] <= 1)
            require(std::abs(bytes[i] - channels[i] * 255) <= 0.5, "a channel in 0 ... 1 gives its nearest byte");
        else
            require(bytes[i] == (channels[i] < 0 ? 0 : 255), "a channel outside 0 ... 1 is held to its end");
    }
    return 0;
}
