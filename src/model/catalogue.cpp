// Sorting and searching the named colour tables (the tables themselves are
// generated from data/*.tsv at build time).

#include "model/catalogue.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string_view>
#include <utility>

namespace tintorello {
namespace {

int Brightness(const RColor &c)
{
    return GetRValue(c.Value) + GetGValue(c.Value) + GetBValue(c.Value);
}

int SquaredDistance(const RColor &c, RGB ref)
{
    const int dr = GetRValue(c.Value) - ref.R;
    const int dg = GetGValue(c.Value) - ref.G;
    const int db = GetBValue(c.Value) - ref.B;
    return dr * dr + dg * dg + db * db;
}

// Hue, saturation and value rounded to integers, so that colours a fraction
// of a degree apart count as equal and fall through to the next component.
struct RoundedHSV {
    int H, S, V;
};

RoundedHSV HSVKey(const RColor &c)
{
    const HSV hsv = RGBToHSV(GetRValue(c.Value), GetGValue(c.Value), GetBValue(c.Value));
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

int CompareHSV(const RColor &a, const RColor &b, SortKey key)
{
    const RoundedHSV x = HSVKey(a);
    const RoundedHSV y = HSVKey(b);
    switch (key) {
    case SortKey::Hue:
        return Lexicographic({x.H - y.H, x.S - y.S, x.V - y.V});
    case SortKey::Saturation:
        return Lexicographic({x.S - y.S, x.H - y.H, x.V - y.V});
    default: // SortKey::Value
        return Lexicographic({x.V - y.V, x.S - y.S, x.H - y.H});
    }
}

// The primary difference of the keys that fall back to ascending brightness.
int PrimaryDifference(const RColor &a, const RColor &b, SortKey key, RGB ref)
{
    switch (key) {
    case SortKey::Name:
        return CompareNames(a.Name, b.Name);
    case SortKey::Red:
        return GetRValue(b.Value) - GetRValue(a.Value);
    case SortKey::Green:
        return GetGValue(b.Value) - GetGValue(a.Value);
    case SortKey::Blue:
        return GetBValue(b.Value) - GetBValue(a.Value);
    case SortKey::Brightness:
        return Brightness(b) - Brightness(a);
    case SortKey::Similarity:
        return SquaredDistance(a, ref) - SquaredDistance(b, ref);
    default: // a key outside 0..8: brightness alone
        return 0;
    }
}

} // namespace

double CompareColors(const RColor &a, const RColor &b, SortKey key, RGB ref)
{
    if (key == SortKey::Hue || key == SortKey::Saturation || key == SortKey::Value)
        return CompareHSV(a, b, key);
    return Lexicographic({PrimaryDifference(a, b, key, ref), Brightness(a) - Brightness(b)});
}

// A quicksort whose pivot is tracked by index through the swaps. It is not
// stable, and these exact steps fix the order in which equal rows come out.
void SortColors(TRColorArray &rows, int lo, int hi, SortKey key, RGB ref)
{
    if (lo >= hi) // nothing to sort; also keeps an empty array from being indexed
        return;
    const auto compare = [&](int x, int y) { return CompareColors(rows[x], rows[y], key, ref); };
    int i = 0;
    do {
        i = lo;
        int j = hi;
        int p = (lo + hi) / 2;
        do {
            while (compare(i, p) < 0)
                ++i;
            while (compare(j, p) > 0)
                --j;
            if (i <= j) {
                std::swap(rows[i], rows[j]);
                if (p == i)
                    p = j;
                else if (p == j)
                    p = i;
                ++i;
                --j;
            }
        } while (i <= j);
        if (lo < j)
            SortColors(rows, lo, j, key, ref);
        lo = i;
    } while (i < hi);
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
