// Sorting and searching the named colour tables (the tables themselves are
// generated from data/*.tsv at build time).

#include "model/catalogue.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

namespace tintorello {
namespace {

int Brightness(const RColor &c)
{
    return redOf(c.Value) + greenOf(c.Value) + blueOf(c.Value);
}

int SquaredDistance(const RColor &c, RGB ref)
{
    const int dr = redOf(c.Value) - ref.R;
    const int dg = greenOf(c.Value) - ref.G;
    const int db = blueOf(c.Value) - ref.B;
    return dr * dr + dg * dg + db * db;
}

// Hue, saturation and value rounded to integers, so that colours a fraction
// of a degree apart count as equal and fall through to the next component.
struct RoundedHSV {
    int H, S, V;
};

RoundedHSV HSVKey(const RColor &c)
{
    const HSV hsv = RGBToHSV(redOf(c.Value), greenOf(c.Value), blueOf(c.Value));
    return {RoundHalfEven(hsv.H), RoundHalfEven(hsv.S), RoundHalfEven(hsv.V)};
}

// Rank of a UTF-8 byte at the first position where two names differ, such
// that ranks order like UTF-16 code units. UTF-8 bytes already order like code
// points; UTF-16 differs only in putting U+E000..U+FFFF (lead bytes EE, EF)
// after the supplementary planes (lead bytes F0..F4, surrogate pairs in UTF-16).
unsigned Utf16Rank(unsigned char byte)
{
    return byte == 0xEE || byte == 0xEF ? byte + 0x10u : byte;
}

// Ordinal comparison by UTF-16 code units, on names stored as UTF-8.
int CompareNames(std::string_view a, std::string_view b)
{
    const auto [ia, ib] = std::ranges::mismatch(a, b);
    if (ia == a.end() || ib == b.end())
        return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
    const unsigned ra = Utf16Rank(static_cast<unsigned char>(*ia));
    const unsigned rb = Utf16Rank(static_cast<unsigned char>(*ib));
    return ra < rb ? -1 : 1;
}

// The first non-zero difference decides.
int Lexicographic(std::initializer_list<int> differences)
{
    for (const int d : differences)
        if (d != 0)
            return d;
    return 0;
}

bool IsHSVKey(SortKey key)
{
    return key == SortKey::Hue || key == SortKey::Saturation || key == SortKey::Value;
}

// The three rounded components in the order the key compares them.
std::array<int, 3> HSVComponents(const RColor &c, SortKey key)
{
    const RoundedHSV x = HSVKey(c);
    switch (key) {
    case SortKey::Hue:
        return {x.H, x.S, x.V};
    case SortKey::Saturation:
        return {x.S, x.H, x.V};
    default: // SortKey::Value
        return {x.V, x.S, x.H};
    }
}

int CompareHSV(const RColor &a, const RColor &b, SortKey key)
{
    const auto x = HSVComponents(a, key);
    const auto y = HSVComponents(b, key);
    return Lexicographic({x[0] - y[0], x[1] - y[1], x[2] - y[2]});
}

// The components packed nine bits each (all lie in 0..360), so one integer
// difference has the sign of CompareHSV.
int HSVRank(const RColor &c, SortKey key)
{
    const auto x = HSVComponents(c, key);
    return (x[0] << 18) | (x[1] << 9) | x[2];
}

// The primary difference of the keys that fall back to ascending brightness.
int PrimaryDifference(const RColor &a, const RColor &b, SortKey key, RGB ref)
{
    switch (key) {
    case SortKey::Name:
        return CompareNames(a.Name, b.Name);
    case SortKey::Red:
        return redOf(b.Value) - redOf(a.Value);
    case SortKey::Green:
        return greenOf(b.Value) - greenOf(a.Value);
    case SortKey::Blue:
        return blueOf(b.Value) - blueOf(a.Value);
    case SortKey::Brightness:
        return Brightness(b) - Brightness(a);
    case SortKey::Similarity:
        return SquaredDistance(a, ref) - SquaredDistance(b, ref);
    default: // a key outside 0..8: brightness alone
        return 0;
    }
}

// A quicksort whose pivot is tracked by index through the swaps. It is not
// stable, and these exact steps fix the order in which equal items come out.
// Needs lo < hi.
template <class Item, class Compare> void QuickSort(std::vector<Item> &items, int lo, int hi, const Compare &compare)
{
    int i = 0;
    do {
        i = lo;
        int j = hi;
        int p = (lo + hi) / 2;
        do {
            while (compare(items[i], items[p]) < 0)
                ++i;
            while (compare(items[j], items[p]) > 0)
                --j;
            if (i <= j) {
                std::swap(items[i], items[j]);
                if (p == i)
                    p = j;
                else if (p == j)
                    p = i;
                ++i;
                --j;
            }
        } while (i <= j);
        if (lo < j)
            QuickSort(items, lo, j, compare);
        lo = i;
    } while (i < hi);
}

struct RankedRow {
    int rank;
    RColor row;
};

// The HSV conversion dominates a comparison, so each row's rank is computed
// once and the same quicksort runs on the ranks: the order is unchanged.
void SortByHSV(TRColorArray &rows, int lo, int hi, SortKey key)
{
    std::vector<RankedRow> ranked;
    ranked.reserve(static_cast<std::size_t>(hi - lo + 1));
    for (int k = lo; k <= hi; ++k)
        ranked.push_back({HSVRank(rows[k], key), rows[k]});
    QuickSort(ranked, 0, hi - lo, [](const RankedRow &a, const RankedRow &b) { return a.rank - b.rank; });
    for (int k = lo; k <= hi; ++k)
        rows[k] = ranked[k - lo].row;
}

} // namespace

double CompareColors(const RColor &a, const RColor &b, SortKey key, RGB ref)
{
    if (IsHSVKey(key))
        return CompareHSV(a, b, key);
    return Lexicographic({PrimaryDifference(a, b, key, ref), Brightness(a) - Brightness(b)});
}

void SortColors(TRColorArray &rows, int lo, int hi, SortKey key, RGB ref)
{
    if (lo >= hi) // nothing to sort; also keeps an empty array from being indexed
        return;
    if (IsHSVKey(key))
        SortByHSV(rows, lo, hi, key);
    else
        QuickSort(rows, lo, hi, [key, ref](const RColor &a, const RColor &b) { return CompareColors(a, b, key, ref); });
}

int ClosestColorIndex(std::span<const RColor> entries, RGB color, int start)
{
    double best = 255.0; // an entry must lie strictly closer than this
    int result = start;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const double dist = std::sqrt(static_cast<double>(SquaredDistance(entries[i], color)));
        if (dist < best) {
            best = dist;
            result = static_cast<int>(i);
        }
    }
    return result;
}

} // namespace tintorello
