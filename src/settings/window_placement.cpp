/*
 * Reads and writes the window placement keys in the default section. FormVersion gates restoring.
 * Flags and PixelsPerInch are written once, while MinMaxPos and NormPos are written both under a
 * key suffixed with the desktop size and under the plain key. StoredPosition prefers the sized
 * key, and gives the window's top-left only when the pixel density matches and the stored
 * rectangle's corners lie on monitors.
 */
#include "settings/window_placement.h"

#include "settings/setting_values.h"
#include "settings/settings_table.h"

#include <algorithm>
#include <limits>
#include <string>

namespace tintorello {
namespace {

constexpr std::string_view kFormVersion = "FormVersion";
constexpr std::string_view kFlags = "Flags";
constexpr std::string_view kPixelsPerInch = "PixelsPerInch";
constexpr std::string_view kMinMaxPos = "MinMaxPos";
constexpr std::string_view kNormPos = "NormPos";

// "NormPos(1920x1080)"
std::string WithDesktopSize(std::string_view key, const ScreenFacts &screens)
{
    return std::string(key) + "(" + std::to_string(screens.desktopWidth) + "x" + std::to_string(screens.desktopHeight) +
           ")";
}

// The key for this desktop size if the file has it, else the plain key.
std::optional<std::string_view> PositionValue(const IniFile &file, std::string_view key, const ScreenFacts &screens)
{
    if (const auto sized = file.Value(kDefaultSection, WithDesktopSize(key, screens)))
        return sized;
    return file.Value(kDefaultSection, key);
}

// The coordinate just inside a right or bottom edge; none lies before the
// smallest number, which no monitor reaches anyway.
int InsideEdge(int edge)
{
    // Stepping back one pixel gives the last point inside the edge; the guard keeps the smallest
    // int from overflowing.
    return edge == std::numeric_limits<int>::min() ? edge : edge - 1;
}

bool OnAMonitor(ScreenPoint p, const ScreenFacts &screens)
{
    return std::ranges::any_of(screens.monitors, [p](const ScreenRect &monitor) { return monitor.contains(p); });
}

} // namespace

bool RestoreAllowed(const IniFile &file)
{
    // A missing or unreadable FormVersion counts as 0 and allows restoring; only a negative
    // version prevents it.
    const auto text = file.Value(kDefaultSection, kFormVersion);
    const auto version = text ? ReadInteger(*text) : std::nullopt;
    return version.value_or(0) >= 0;
}

void WriteFormVersion(IniFile &file)
{
    file.SetValue(kDefaultSection, kFormVersion, WriteInteger(0));
}

void WritePlacement(IniFile &file, const WindowPlacement &placement, const ScreenFacts &screens)
{
    file.SetValue(kDefaultSection, kFlags, WriteInteger(placement.flags));
    file.SetValue(kDefaultSection, kPixelsPerInch, WriteInteger(screens.pixelsPerInch));
    const std::string minMax = WriteFourIntegers(placement.minMaxPos);
    const ScreenRect &r = placement.normPos;
    const std::string norm = WriteFourIntegers({r.left, r.top, r.right, r.bottom});
    // The plain key gets the same value, so a later start on a desktop of another size falls back
    // to the most recent placement.
    for (const auto &[key, value] : {std::pair{kMinMaxPos, minMax}, std::pair{kNormPos, norm}}) {
        file.SetValue(kDefaultSection, WithDesktopSize(key, screens), value);
        file.SetValue(kDefaultSection, key, value);
    }
}

std::optional<ScreenPoint> StoredPosition(const IniFile &file, const ScreenFacts &screens, ScreenPoint current)
{
    const auto minMax = PositionValue(file, kMinMaxPos, screens);
    const auto norm = PositionValue(file, kNormPos, screens);
    if (!minMax && !norm)
        return std::nullopt;
    const auto ppiText = file.Value(kDefaultSection, kPixelsPerInch);
    const auto ppi = ppiText ? ReadInteger(*ppiText) : std::nullopt;
    // A missing PixelsPerInch counts as matching. A different density gives no position, and so
    // does a file that has MinMaxPos but no NormPos.
    if (ppi.value_or(screens.pixelsPerInch) != screens.pixelsPerInch || !norm)
        return std::nullopt;
    const auto f = ReadFourIntegers(*norm);
    // Missing left or top fall back to the current position, while missing right or bottom become
    // 0; "100,50" therefore gives right 0, which fails the left < right test.
    const ScreenRect r{f[0].value_or(current.x), f[1].value_or(current.y), f[2].value_or(0), f[3].value_or(0)};
    // Both the top-left and the last point inside the rectangle must lie on a monitor:
    // 100,50,500,400 checks (100,50) and (499,399).
    if (r.left >= r.right || !OnAMonitor({r.left, r.top}, screens) || !OnAMonitor({InsideEdge(r.right), InsideEdge(r.bottom)}, screens))
        return std::nullopt;
    return ScreenPoint{r.left, r.top};
}

} // namespace tintorello
