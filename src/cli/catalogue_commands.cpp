// The catalogue sub-commands of tintorello-cli: "names" lists a table in one
// of the nine sort orders, "closest" finds the nearest entry in that order.

#include "cli/args.h"
#include "model/catalogue.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <ostream>

namespace tintorello::cli {
namespace {

// Indexed by SortKey.
constexpr std::array<std::string_view, kSortKeyCount> kSortKeyNames = {
    "name", "hue", "saturation", "value", "red", "green", "blue", "brightness", "similarity"};

// "names" and "closest" share this table, so both accept all three options.
constexpr std::array<OptionSpec, 3> kCatalogueOptions = {{{"--html", false}, {"--sort", true}, {"--ref", true}}};

RGB toRGB(TColor colour)
{
    return {redOf(colour), greenOf(colour), blueOf(colour)};
}

// The chosen table as a copy sorted by the chosen key; why not when the key
// or the reference colour does not read.
Result<TRColorArray> sortedTable(const ScannedArgs &scanned, TColor defaultRef)
{
    // Sorting is by name unless --sort is given. The parsed index converts straight to SortKey
    // because kSortKeyNames is laid out in SortKey order.
    int key = static_cast<int>(SortKey::Name);
    if (const auto text = scanned.value("--sort")) {
        const auto parsed = readChoice("sort key", *text, kSortKeyNames);
        if (!parsed)
            return Result<TRColorArray>::fail(parsed.error());
        key = *parsed;
    }
    // runNames passes black and runClosest passes the asked colour; --ref overrides either. The
    // reference is presumably what the similarity key measures against.
    TColor ref = defaultRef;
    if (const auto text = scanned.value("--ref")) {
        const auto parsed = readColourArgument(*text);
        if (!parsed)
            return Result<TRColorArray>::fail(parsed.error());
        ref = *parsed;
    }
    // The sort works on a copy, so the HTMLColors and NamedColors tables keep their own order.
    TRColorArray rows = scanned.has("--html") ? TRColorArray(HTMLColors.begin(), HTMLColors.end())
                                              : TRColorArray(NamedColors.begin(), NamedColors.end());
    // The bounds are inclusive: the first and last index of the copy.
    SortColors(rows, 0, static_cast<int>(rows.size()) - 1, static_cast<SortKey>(key), toRGB(ref));
    return Result<TRColorArray>::ok(std::move(rows));
}

void printRow(std::ostream &out, const RColor &row)
{
    out << row.Name << '\t' << formatColourArgument(row.Value);
}

// For example, 5.0 becomes "5.00" and 3.14159 becomes "3.14".
std::string twoDecimals(double value)
{
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%.2f", value);
    return text.data();
}

} // namespace

// Takes no positional arguments and prints one "Name<TAB>#RRGGBB" line per entry, in the sorted
// order.
int runNames(Args args, std::ostream &out, std::ostream &err)
{
    const auto scanned = scanCommand("names", args, kCatalogueOptions, 0);
    if (!scanned)
        return usageError(err, scanned.error());
    const auto rows = sortedTable(*scanned, RGBToColor(0, 0, 0));
    if (!rows)
        return usageError(err, rows.error());
    for (const RColor &row : *rows) {
        printRow(out, row);
        out << '\n';
    }
    return 0;
}

int runClosest(Args args, std::ostream &out, std::ostream &err)
{
    const auto scanned = scanCommand("closest", args, kCatalogueOptions, 1);
    if (!scanned)
        return usageError(err, scanned.error());
    const auto colour = readColourArgument(scanned->positional.front());
    if (!colour)
        return usageError(err, colour.error());
    // The reference defaults to the asked colour itself, unless --ref gives another.
    const auto rows = sortedTable(*scanned, *colour);
    if (!rows)
        return usageError(err, rows.error());
    const RGB wanted = toRGB(*colour);
    const RColor &found = (*rows)[static_cast<std::size_t>(ClosestColorIndex(*rows, wanted, 0))];
    const RGB got = toRGB(found.Value);
    // Straight-line RGB distance. For example, asking for (0,0,0) and finding (3,4,0) prints 5.00.
    const double distance = std::hypot(got.R - wanted.R, got.G - wanted.G, got.B - wanted.B);
    printRow(out, found);
    out << '\t' << twoDecimals(distance) << '\n';
    return 0;
}

} // namespace tintorello::cli
