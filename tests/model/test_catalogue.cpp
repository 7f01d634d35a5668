// Tests of the named colour catalogue: the generated tables against their TSV
// sources and the known rows, the nine sort orders, and the closest-colour search.

#include "model/catalogue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace tintorello {
namespace {

using ::testing::ElementsAreArray;

// Checks that the compiler stores these test strings as UTF-8, with é taking two bytes. The
// expected names below are then compared byte for byte with the table names, including the five
// names with non-ASCII characters.
static_assert(std::string_view("\u00E9").size() == 2, "the tests spell names in UTF-8");

// Returns the HTML table as a span. This lets the tests loop over both tables with one type and
// pass either one to Sorted, Names or IndexOf.
std::span<const RColor> html()
{
    return HTMLColors;
}
std::span<const RColor> named()
{
    return NamedColors;
}

// Splits a 0xRRGGBB literal into red, green and blue for RGBToColor. The known rows can then be
// written in the same order as the HTML hex in the TSV files, while TColor itself keeps red in its
// low byte.
TColor FromHex(unsigned rrggbb)
{
    return RGBToColor(static_cast<int>(rrggbb >> 16), static_cast<int>(rrggbb >> 8), static_cast<int>(rrggbb));
}

// Sorts a copy, so the shared tables are never reordered. SortColors takes inclusive first and
// last indices, hence size minus one. The reference colour defaults to black and is passed along
// with every key.
TRColorArray Sorted(std::span<const RColor> table, SortKey key, RGB ref = {0, 0, 0})
{
    TRColorArray rows(table.begin(), table.end());
    SortColors(rows, 0, static_cast<int>(rows.size()) - 1, key, ref);
    return rows;
}

// Returns at most count names from the front of the rows. A short row list yields all of its
// names, not a failure.
std::vector<std::string> Names(std::span<const RColor> rows, std::size_t count)
{
    std::vector<std::string> names;
    for (std::size_t i = 0; i < std::min(count, rows.size()); ++i)
        names.emplace_back(rows[i].Name);
    return names;
}

// Position of the first row with this name in the rows, -1 when absent.
std::ptrdiff_t IndexOf(std::span<const RColor> rows, std::string_view name)
{
    // The projection onto RColor::Name compares names only. The first row wins, which matters for
    // the duplicate names in the named table.
    const auto it = std::ranges::find(rows, name, &RColor::Name);
    return it == rows.end() ? -1 : it - rows.begin();
}

// ---- The tables and their sources -------------------------------------------

struct TsvRow {
    // Holds the name and hex columns of one TSV line. The leading row number is read and then
    // dropped.
    std::string name;
    std::string hex;
};

// Opens the TSV file in binary mode from the data folder. If the file is missing, the result is
// empty, and the size assertions in the caller catch that.
std::vector<TsvRow> ReadTsv(const std::string &file)
{
    std::ifstream in(std::string(TINTORELLO_DATA_DIR) + "/" + file, std::ios::binary);
    std::vector<TsvRow> rows;
    std::string line;
    // Skips the header line; every later line becomes a row.
    std::getline(in, line); // header
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string number;
        TsvRow row;
        std::getline(fields, number, '\t');
        std::getline(fields, row.name, '\t');
        // Lets the hex column take the rest of the line, so no further tab splitting happens
        // there.
        std::getline(fields, row.hex);
        rows.push_back(row);
    }
    return rows;
}

TEST(CatalogueTables, EqualTheirTsvSourcesRowForRow)
{
    // Lists each TSV file with its table and the row count both must have exactly: 139 HTML rows
    // and 1569 named rows.
    const std::tuple<const char *, std::span<const RColor>, std::size_t> tables[] = {
        {"html-colors.tsv", html(), 139}, {"named-colors.tsv", named(), 1569}};
    for (const auto &[file, table, count] : tables) {
        SCOPED_TRACE(file);
        const std::vector<TsvRow> tsv = ReadTsv(file);
        ASSERT_EQ(tsv.size(), count);
        ASSERT_EQ(table.size(), count);
        for (std::size_t i = 0; i < count; ++i) {
            SCOPED_TRACE("row " + std::to_string(i + 1));
            EXPECT_EQ(table[i].Name, tsv[i].name);
            // Compares the stored value through its HTML hex text, so the check also covers the
            // byte order of TColor.
            EXPECT_EQ(ColorToHTMLHex(table[i].Value), tsv[i].hex);
        }
    }
}

struct KnownRow {
    std::span<const RColor> table;
    int row; // 1-based
    std::string_view name;
    unsigned rgb;
};

TEST(CatalogueTables, HoldTheKnownRows)
{
    // These rows include each duplicated name with both of its values, pairs of differently named
    // rows with the same value, the five non-ASCII names, and HTML names ending in a space.
    const KnownRow rows[] = {
        {named(), 1, "Absolute Zero", 0x0048BA},
        {named(), 1569, "Butter Yellow", 0xFFFB75},
        {named(), 146, "Brick Red", 0xCB4154},
        {named(), 1565, "Brick Red", 0xCB433F},
        {named(), 158, "Bronze", 0x88540B},
        {named(), 159, "Bronze", 0xCD7F32},
        {named(), 661, "Lemon Lime", 0x5CFF67},
        {named(), 662, "Lemon Lime", 0xE3FF00},
        {named(), 1127, "Royal Red", 0x9B1C31},
        {named(), 1128, "Royal Red", 0xD00060},
        {named(), 1349, "Violet-Red", 0x891446},
        {named(), 1350, "Violet-Red", 0xF75394},
        {named(), 47, "AntiqueWhite", 0xFAEBD7},
        {named(), 1420, "Antique white", 0xFAEBD7},
        {named(), 664, "Lemon Yellow", 0xFFF44F},
        {named(), 1534, "Gen Z Yellow", 0xFFF44F},
        {named(), 850, "Mummy's Tomb / Dolphin Gray", 0x828E84},
        {named(), 1438, "Dolphin gray", 0x828E84},
        {named(), 1206, "Smalt (Dark Powder Blue)", 0x003399},
        {named(), 1435, "Dark powder blue", 0x003399},
        {named(), 67, "Azure", 0x007FFF},
        {named(), 162, "Brown", 0x993300},
        {named(), 525, "Gold", 0xA57C00},
        {named(), 1023, "Plum", 0x8E4585},
        {named(), 86, "Big Dip O\u2019Ruby", 0x9C2542},
        {named(), 195, "Caf\u00E9 Noir", 0x4B3621},
        {named(), 562, "Halay\u00E0 \u00FAbe", 0x663854},
        {named(), 1272, "Tenn\u00E9 (Tawny)", 0xCD5700},
        {named(), 1300, "Tuscan Tan / French Beige / Caf\u00E9 Au Lait", 0xA67B5B},
        {html(), 1, "AliceBlue", 0xF0F8FF},
        {html(), 20, "Cyan / Aqua", 0x00FFFF},
        {html(), 54, "IndianRed ", 0xCD5C5C},
        {html(), 55, "Indigo ", 0x4B0082},
        {html(), 78, "Magenta (Fuchsia)", 0xFF00FF},
        {html(), 112, "RebeccaPurple", 0x663399},
        {html(), 139, "YellowGreen", 0x9ACD32},
    };
    for (const KnownRow &known : rows) {
        SCOPED_TRACE(std::string(known.name) + " at row " + std::to_string(known.row));
        // Converts the 1-based row number to an index, so row 1 reads element 0.
        const RColor &row = known.table[static_cast<std::size_t>(known.row - 1)];
        EXPECT_EQ(row.Name, known.name);
        EXPECT_EQ(row.Value, FromHex(known.rgb));
    }
    // For Absolute Zero, 0x0048BA: red 0x00 goes to the low byte, green 0x48 next, and blue 0xBA
    // above it, giving 0x00BA4800.
    EXPECT_EQ(named()[0].Value, 0x00BA4800u) << "red is the low byte";
}

TEST(CatalogueTables, OnlyTheFiveKnownNamesLeaveAscii)
{
    // Collects the 1-based numbers of named rows that contain any byte of 0x80 or above, which
    // marks a name using UTF-8 beyond ASCII.
    std::vector<int> rows;
    for (std::size_t i = 0; i < named().size(); ++i)
        if (std::ranges::any_of(named()[i].Name, [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
            rows.push_back(static_cast<int>(i + 1));
    for (const RColor &row : html())
        EXPECT_TRUE(std::ranges::all_of(row.Name, [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
    EXPECT_THAT(rows, ElementsAreArray({86, 195, 562, 1272, 1300}));
}

TEST(CatalogueTables, HtmlValuesAllOccurInTheNamedTableAndFewNamesRecur)
{
    std::set<TColor> namedValues;
    // Maps each name to every value it has in the named table. A duplicated name such as Bronze
    // therefore holds two values.
    std::map<std::string_view, std::set<TColor>> namedByName;
    for (const RColor &row : named()) {
        namedValues.insert(row.Value);
        namedByName[row.Name].insert(row.Value);
    }
    std::vector<std::string_view> recurring;
    std::vector<std::string_view> recurringWithOtherValue;
    for (const RColor &row : html()) {
        EXPECT_TRUE(namedValues.contains(row.Value)) << row.Name;
        const auto same = namedByName.find(row.Name);
        if (same == namedByName.end())
            continue;
        recurring.push_back(row.Name);
        // Applies only to an HTML name that also occurs among the named rows but never with this
        // value.
        if (!same->second.contains(row.Value))
            recurringWithOtherValue.push_back(row.Name);
    }
    // Thirty-two HTML names also appear in the named table. Of these, only the four listed have a
    // value that differs from every named row of that name.
    EXPECT_EQ(recurring.size(), 32u);
    EXPECT_THAT(recurringWithOtherValue, ElementsAreArray({"Azure", "Brown", "Gold", "Plum"}));
}

// ---- Sort orders ------------------------------------------------------------

struct SortCase {
    SortKey key;
    std::vector<std::string> firstEight;
};

TEST(SortColors, HtmlTableStartsAsListedForEveryKey)
{
    // All cases use orange, {255, 128, 0}, as the reference. The Similarity list therefore begins
    // with DarkOrange, and the grey-first lists under Hue and Saturation show that ties fall back
    // to later components.
    const SortCase cases[] = {
        {SortKey::Name,
         {"AliceBlue", "AntiqueWhite", "Aquamarine", "Azure", "Beige", "Bisque", "Black", "BlanchedAlmond"}},
        {SortKey::Hue, {"Black", "DimGray", "Gray", "DarkGray", "Silver", "LightGray", "Gainsboro", "WhiteSmoke"}},
        {SortKey::Saturation,
         {"Black", "DimGray", "Gray", "DarkGray", "Silver", "LightGray", "Gainsboro", "WhiteSmoke"}},
        {SortKey::Value,
         {"Black", "DarkSlateGray", "DarkGreen", "DimGray", "DarkOliveGreen", "MidnightBlue", "Gray", "Maroon"}},
        {SortKey::Red, {"Red", "OrangeRed", "DarkOrange", "Orange", "DeepPink", "Tomato", "Coral", "Gold"}},
        {SortKey::Green,
         {"Lime", "Chartreuse", "SpringGreen", "GreenYellow", "Yellow", "Cyan / Aqua", "Aquamarine", "LightCyan"}},
        {SortKey::Blue,
         {"Blue", "DodgerBlue", "DeepSkyBlue", "Magenta (Fuchsia)", "Cyan / Aqua", "LightCyan", "AliceBlue", "Azure"}},
        {SortKey::Brightness,
         {"White", "Snow", "GhostWhite", "Ivory", "MintCream", "Azure", "FloralWhite", "AliceBlue"}},
        {SortKey::Similarity,
         {"DarkOrange", "Orange", "Chocolate", "OrangeRed", "GoldenRod", "DarkGoldenRod", "Tomato", "Coral"}},
    };
    for (const SortCase &c : cases) {
        SCOPED_TRACE("key " + std::to_string(static_cast<int>(c.key)));
        EXPECT_THAT(Names(Sorted(html(), c.key, {255, 128, 0}), 8), ElementsAreArray(c.firstEight));
    }
}

// Every key orders both tables fully and keeps every row, duplicates included.
TEST(SortColors, EveryKeyPermutesTheRowsIntoOrder)
{
    // Pairs name with value, so equal multisets show that the sort only reordered rows. No row is
    // lost, duplicated or altered.
    const auto rowKey = [](const RColor &r) { return std::pair(r.Name, r.Value); };
    for (const auto table : {html(), named()}) {
        std::multiset<std::pair<std::string_view, TColor>> original;
        for (const RColor &row : table)
            original.insert(rowKey(row));
        // The loop runs one step past the last key, so the out-of-range key is checked here too.
        for (int key = 0; key <= kSortKeyCount; ++key) { // kSortKeyCount: a key out of range
            SCOPED_TRACE("rows " + std::to_string(table.size()) + ", key " + std::to_string(key));
            const RGB ref{40, 200, 90};
            const TRColorArray rows = Sorted(table, static_cast<SortKey>(key), ref);
            std::multiset<std::pair<std::string_view, TColor>> sorted;
            for (const RColor &row : rows)
                sorted.insert(rowKey(row));
            EXPECT_EQ(sorted, original);
            // Each neighbouring pair must compare at or below zero under the same key and
            // reference. Together these checks prove the whole sequence is in order.
            for (std::size_t i = 1; i < rows.size(); ++i)
                ASSERT_LE(CompareColors(rows[i - 1], rows[i], static_cast<SortKey>(key), ref), 0)
                    << rows[i - 1].Name << " before " << rows[i].Name;
        }
    }
}

// FNV-1a over the names and values in order: one number stands for a whole
// sorted table, so the full order of every row can be pinned.
std::uint64_t OrderDigest(std::span<const RColor> rows)
{
    // These are the standard 64-bit FNV offset basis and prime.
    std::uint64_t hash = 14695981039346656037u;
    const auto mix = [&hash](unsigned char byte) { hash = (hash ^ byte) * 1099511628211u; };
    for (const RColor &row : rows) {
        for (const char c : row.Name)
            mix(static_cast<unsigned char>(c));
        mix(0); // ends the name, so "ab"+"c" and "a"+"bc" differ
        // Mixes the value low byte first, four bytes in all, so the digest does not depend on how
        // the machine lays out integers.
        for (int shift = 0; shift < 32; shift += 8)
            mix(static_cast<unsigned char>(row.Value >> shift));
    }
    return hash;
}

// Equal rows come out in the order the quicksort's exact steps give them;
// these digests were taken from the sort that compared row by row, so a
// faster sort must reproduce it row for row, ties included.
TEST(SortColors, FullOrderOfBothTablesIsPinnedForEveryKey)
{
    // Holds one digest per table and key, in key order, with the HTML table first. Each is taken
    // with the orange reference used below.
    const std::uint64_t expected[2][kSortKeyCount] = {
        {0x24593430FCA3F13B, 0x33977A531D94D39D, 0x39AAA267DD9FD307, 0xA6A135FD13350A15, 0x94C8C15AC7238BB1,
         0x3D1F5A0DFE511AFF, 0x768E0EEA3B04C19D, 0x30475C184953EF29, 0x1DDE1486B750567F},
        {0x0BA1A8BB62834BAE, 0x48AEA58CAF1D26AA, 0x2E52BA7BAA344A74, 0x597ADF1E5114DDDC, 0x46F19BF55284ABFC,
         0xD91F8C6712A337BA, 0xAF885DD711BBE68C, 0xD3CAC86FA5600DC0, 0x22C76DFC2EC160E6},
    };
    const std::span<const RColor> tables[2] = {html(), named()};
    for (std::size_t t = 0; t < 2; ++t) {
        for (int key = 0; key < kSortKeyCount; ++key) {
            SCOPED_TRACE("rows " + std::to_string(tables[t].size()) + ", key " + std::to_string(key));
            EXPECT_EQ(OrderDigest(Sorted(tables[t], static_cast<SortKey>(key), {255, 128, 0})),
                      expected[t][static_cast<std::size_t>(key)]);
        }
    }
}

TEST(SortColors, DuplicateNamesStayTwoRowsWithTheirOwnValues)
{
    const std::pair<std::string_view, std::set<std::string>> duplicates[] = {{"Brick Red", {"#CB4154", "#CB433F"}},
                                                                             {"Bronze", {"#88540B", "#CD7F32"}},
                                                                             {"Lemon Lime", {"#5CFF67", "#E3FF00"}},
                                                                             {"Royal Red", {"#9B1C31", "#D00060"}},
                                                                             {"Violet-Red", {"#891446", "#F75394"}}};
    for (int key = 0; key < kSortKeyCount; ++key) {
        // Uses the default black reference. The check only asks whether both values of each
        // duplicated name survive, not where they land.
        const TRColorArray rows = Sorted(named(), static_cast<SortKey>(key));
        for (const auto &[name, values] : duplicates) {
            SCOPED_TRACE(std::string(name) + ", key " + std::to_string(key));
            std::set<std::string> found;
            for (const RColor &row : rows)
                if (row.Name == name)
                    found.insert(ColorToHTMLHex(row.Value));
            EXPECT_EQ(found, values);
        }
    }
}

// ---- Name order -------------------------------------------------------------

TEST(NameOrder, IsOrdinalWithBlanksAndCapitalsFirst)
{
    const TRColorArray rows = Sorted(named(), SortKey::Name);
    // Each pair is ordered by byte value. 'I' (0x49) comes before 'a' (0x61). A space (0x20) comes
    // before 'W', '-' and 'y'. '(' (0x28) comes before 'B'.
    const std::pair<std::string_view, std::string_view> before[] = {
        {"YInmn Blue", "Yale Blue"},
        {"Antique white", "AntiqueWhite"},
        {"Blue (RYB)", "Blue Bell"},
        {"Blue Yonder", "Blue-Gray / Livid"},
        {"Tuscan Tan / French Beige / Caf\u00E9 Au Lait", "Tuscany"},
    };
    for (const auto &[first, second] : before) {
        SCOPED_TRACE(std::string(first) + " < " + std::string(second));
        EXPECT_LT(IndexOf(rows, first), IndexOf(rows, second));
    }
    const auto blue = rows.begin() + IndexOf(rows, "Blue");
    // Only the eight names from Blue onward are checked. A parenthesised qualifier sorts before "
    // Bell" because '(' is below 'B'.
    EXPECT_THAT(Names(std::span(blue, rows.end()), 8),
                ElementsAreArray({"Blue", "Blue (Crayola)", "Blue (Munsell)", "Blue (NCS)", "Blue (Pantone)",
                                  "Blue (Pigment)", "Blue (RYB)", "Blue Bell"}));
}

TEST(NameOrder, EqualNamesFallBackToAscendingBrightness)
{
    const TRColorArray rows = Sorted(named(), SortKey::Name);
    const auto bronze = IndexOf(rows, "Bronze");
    // Both rows are named Bronze. The one with the smaller brightness sorts first, and its twin
    // follows directly after it.
    EXPECT_EQ(rows[static_cast<std::size_t>(bronze)].Value, FromHex(0x88540B)); // the darker one
    EXPECT_EQ(rows[static_cast<std::size_t>(bronze + 1)].Value, FromHex(0xCD7F32));
}

// UTF-8 byte order and UTF-16 order part only where characters above U+FFFF
// meet U+E000..U+FFFF; none are in the tables, so this pins the comparison itself.
TEST(NameOrder, ComparesUtf16CodeUnitsNotCodePoints)
{
    // Gives both rows the value 0, so brightness ties and only the names can decide the result.
    const auto compare = [](std::string_view a, std::string_view b) {
        return CompareColors({a, 0}, {b, 0}, SortKey::Name, {});
    };
    EXPECT_LT(compare("A\U0001F600", "A\uFFFD"), 0); // surrogate D83D < FFFD
    // U+1F600 is D83D DE00 in UTF-16, which puts it below E000 even though its code point is
    // higher.
    EXPECT_LT(compare("A\U0001F600", "A\uE000"), 0);
    // The surrogate D83D is above D7FF, so here code-unit order and code-point order agree.
    EXPECT_GT(compare("A\U0001F600", "A\uD7FF"), 0);
    EXPECT_LT(compare("\U0001F600", "\U0001F601"), 0);
    EXPECT_LT(compare("Caf\u00E9", "Caf\u00E9 "), 0); // a prefix goes first
    // Plain 'e' (0x65) is below é (U+00E9), so Cafe sorts first.
    EXPECT_LT(compare("Cafe", "Caf\u00E9"), 0);
}

// ---- Comparison keys ----------------------------------------------------------

TEST(CompareColors, RoundsHueHalfToEvenBeforeComparing)
{
    // Hues 0.5 and 0 both round to 0; 1.5 and 2 both to 2. Saturation and value are equal.
    const RColor hue0_5{"a", RGBToColor(200, 81, 80)};
    // Hue is 60 × (G − B) / (max − min). With max 200, min 80 and a range of 120, green 81, 80, 83
    // and 84 give hues 0.5, 0, 1.5 and 2.
    const RColor hue0{"b", RGBToColor(200, 80, 80)};
    const RColor hue1_5{"c", RGBToColor(200, 83, 80)};
    const RColor hue2{"d", RGBToColor(200, 84, 80)};
    EXPECT_EQ(CompareColors(hue0_5, hue0, SortKey::Hue, {}), 0);
    EXPECT_EQ(CompareColors(hue1_5, hue2, SortKey::Hue, {}), 0);
    // The result is the difference of the rounded hues, 0 − 2. It is not just a sign.
    EXPECT_EQ(CompareColors(hue0_5, hue1_5, SortKey::Hue, {}), -2);
}

// Pairs tied on the primary key whose next two components disagree in sign,
// so the difference shows which component breaks the tie.
TEST(CompareColors, BreaksTiesInTheOrderOfEachKey)
{
    struct TieCase {
        SortKey key;
        RGB a, b;
        double expected;
    };
    // Saturation counts on 0 to 255. For example, (200 − 150) / 200 = 0.25 gives 63.75, which
    // rounds to 64. The red and similarity expectations match brightness as R + G + B: 100 against
    // 150, and 7 against 5 for two colours each √25 from black.
    const TieCase cases[] = {
        {SortKey::Hue, {200, 150, 150}, {100, 0, 0}, 64 - 255},       // then saturation (values 200, 100)
        {SortKey::Saturation, {0, 0, 100}, {200, 0, 0}, 240 - 0},     // then hue (values 100, 200)
        {SortKey::Value, {150, 150, 200}, {200, 100, 100}, 64 - 128}, // then saturation (hues 240, 0)
        {SortKey::Red, {100, 0, 0}, {100, 50, 0}, 100 - 150},         // then brightness, ascending
        {SortKey::Similarity, {3, 4, 0}, {0, 0, 5}, 7 - 5},           // both 5 from black
        {SortKey::Brightness, {1, 2, 3}, {3, 2, 1}, 0},
    };
    for (const TieCase &c : cases) {
        SCOPED_TRACE("key " + std::to_string(static_cast<int>(c.key)));
        const RColor a{"a", RGBToColor(c.a.R, c.a.G, c.a.B)};
        const RColor b{"b", RGBToColor(c.b.R, c.b.G, c.b.B)};
        EXPECT_EQ(CompareColors(a, b, c.key, {0, 0, 0}), c.expected);
    }
}

TEST(CompareColors, AKeyOutsideTheNineComparesByBrightnessAlone)
{
    // Brightness here is 30 against 31, so darkZ sorts first even though its name Z comes after A.
    const RColor darkZ{"Z", RGBToColor(10, 10, 10)};
    const RColor lightA{"A", RGBToColor(10, 10, 11)};
    const RColor sameA{"A", RGBToColor(30, 0, 0)};
    for (const int key : {-1, 9, 42}) {
        SCOPED_TRACE(key);
        EXPECT_LT(CompareColors(darkZ, lightA, static_cast<SortKey>(key), {}), 0);
        // Both colours sum to 30. They compare equal although their names differ, which shows the
        // name plays no part for an unknown key.
        EXPECT_EQ(CompareColors(darkZ, sameA, static_cast<SortKey>(key), {}), 0);
    }
    // Sorting the whole HTML table by the unknown key 9 must run from Black at the start to White
    // at the end.
    const TRColorArray rows = Sorted(html(), static_cast<SortKey>(9));
    EXPECT_EQ(rows.front().Name, "Black");
    EXPECT_EQ(rows.back().Name, "White");
}

TEST(SortColors, LeavesEmptyAndSingleRowRangesAlone)
{
    TRColorArray none;
    // A last index of −1 marks an empty range. The sort must return at once without touching the
    // vector.
    SortColors(none, 0, -1, SortKey::Name, {});
    EXPECT_TRUE(none.empty());
    TRColorArray one{{"Only", 0}};
    SortColors(one, 0, 0, SortKey::Name, {});
    EXPECT_EQ(one.front().Name, "Only");
}

// ---- Closest colour -------------------------------------------------------------

TEST(ClosestColorIndex, FindsDarkOrangeTwelveAwayFromOrange)
{
    // A start of −1 is the result only if no entry comes closer than 255. DarkOrange differs from
    // the reference in green alone, by 140 − 128.
    const int index = ClosestColorIndex(html(), {255, 128, 0}, -1);
    ASSERT_EQ(index, IndexOf(html(), "DarkOrange"));
    EXPECT_EQ(html()[static_cast<std::size_t>(index)].Value, RGBToColor(255, 140, 0)); // 12 away in green
}

TEST(ClosestColorIndex, EqualValuesPickTheEarliestEntryInDisplayOrder)
{
    const RGB antiqueWhite{0xFA, 0xEB, 0xD7};
    // AntiqueWhite (row 47) comes before Antique white (row 1420) in table order. After sorting by
    // name, the space puts Antique white first. In both cases the earlier index wins.
    EXPECT_EQ(ClosestColorIndex(named(), antiqueWhite, -1), IndexOf(named(), "AntiqueWhite"));
    const TRColorArray byName = Sorted(named(), SortKey::Name);
    EXPECT_EQ(ClosestColorIndex(byName, antiqueWhite, -1), IndexOf(byName, "Antique white"));
}

TEST(ClosestColorIndex, ReturnsStartUnlessAnEntryIsStrictlyCloserThan255)
{
    const RColor black{"Black", 0};
    const std::vector<RColor> entries{black};
    // Black lies exactly 255 from pure red, which is not strictly closer, so start 7 comes back.
    // At 254 the entry wins, and an empty list also returns its start.
    EXPECT_EQ(ClosestColorIndex(entries, {255, 0, 0}, 7), 7); // exactly 255 away
    EXPECT_EQ(ClosestColorIndex(entries, {254, 0, 0}, 7), 0);
    EXPECT_EQ(ClosestColorIndex({}, {0, 0, 0}, 3), 3);
}

} // namespace
} // namespace tintorello
