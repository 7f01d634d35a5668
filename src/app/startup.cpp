#include "app/startup.h"

#include <algorithm>
#include <span>

namespace tintorello {
namespace {

std::string asciiLower(std::string_view text)
{
    std::string lower(text);
    for (char &c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

bool isColourArgument(std::string_view argument)
{
    return std::all_of(argument.begin(), argument.end(), [](char c) {
        return c == '#' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
    });
}

} // namespace

StartupOptions ScanArguments(const std::vector<std::string> &arguments)
{
    StartupOptions options;
    // Argument 0 names the program: a full path, or a bare name when started
    // through PATH, which may be a link named like a colour ("abc").
    for (const std::string &argument : std::span(arguments).subspan(std::min<std::size_t>(1, arguments.size()))) {
        const std::string lower = asciiLower(argument);
        if (lower == "/multi") {
            options.singleInstance = false;
        } else if (lower == "/allowclose") {
            options.allowClose = true;
        } else if (lower == "/autostart") {
            options.startHidden = true;
        } else if (lower == "/notray") {
            options.noTray = true;
        } else if (lower == "/pick") {
            options.pick = true;
        } else if (isColourArgument(argument)) {
            options.colour = argument;
        }
    }
    // Without a tray icon a hidden window could not be brought back, and
    // closing it must end the program.
    if (options.noTray) {
        options.allowClose = true;
        options.startHidden = false;
    }
    return options;
}

Result<TColor> ParseParamColor(std::string_view paramcolor)
{
    const std::string_view t = paramcolor.size() > 6 ? paramcolor.substr(paramcolor.size() - 6) : paramcolor;
    int channels[3] = {};
    for (size_t i = 0; i < 3; ++i) {
        const std::string_view pair = i * 2 < t.size() ? t.substr(i * 2, 2) : std::string_view();
        const auto value = HexTextToInt(pair);
        if (!value)
            return Result<TColor>::fail(value.error());
        channels[i] = *value;
    }
    return Result<TColor>::ok(RGBToColor(channels[0], channels[1], channels[2]));
}

} // namespace tintorello
