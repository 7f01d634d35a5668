#pragma once
// The named colour catalogue: the HTML and the named colour tables, the nine
// sort orders and the search for the closest entry.

#include "model/colour.h"

#include <array>
#include <span>
#include <string_view>
#include <vector>

namespace tintorello {

struct RColor {
    std::string_view Name; // UTF-8, exactly as listed (trailing blanks kept)
    TColor Value;
};
using TRColorArray = std::vector<RColor>;

inline constexpr int kHTMLColorCount = 139;
inline constexpr int kNamedColorCount = 1569;
extern const std::array<RColor, kHTMLColorCount> HTMLColors;
extern const std::array<RColor, kNamedColorCount> NamedColors;

enum class SortKey : int {
    Name = 0,
    Hue,
    Saturation,
    Value,
    Red,
    Green,
    Blue,
    Brightness,
    Similarity,
};
inline constexpr int kSortKeyCount = 9;

// Negative when a goes first, positive when after, 0 when the key ties them.
// A key outside 0..8 compares by ascending brightness alone.
double CompareColors(const RColor &a, const RColor &b, SortKey key, RGB ref);
void SortColors(TRColorArray &rows, int lo, int hi, SortKey key, RGB ref);
// Index of the first entry strictly closest (and closer than 255), else start.
int ClosestColorIndex(std::span<const RColor> entries, RGB color, int start);

} // namespace tintorello
