// Palette files: the ".plt" reader's partial-load rules on small fixture
// files, the writers' exact bytes, and round trips through each format.

#include "model/palette_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace tintorello {
namespace {

std::string fixture(const std::string &name)
{
    std::ifstream file(std::string(TINTORELLO_PALETTE_FIXTURES) + "/" + name, std::ios::binary);
    EXPECT_TRUE(file) << name;
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

constexpr TColor kRed = 0x0000FF;

struct LoadCase {
    const char *file;
    std::vector<TColor> loaded; // slots 1 ... n after the load; the rest keep their colours
    std::optional<std::string> error;
};

class PartialLoad : public ::testing::TestWithParam<LoadCase> {};

TEST_P(PartialLoad, SetsTheSlotsReadAndKeepsTheRest)
{
    const LoadCase &c = GetParam();
    PaletteSlots slots = kDesignedPalette;
    const PaletteLoadResult result = ReadPalette(fixture(c.file), slots);
    EXPECT_EQ(result.error, c.error);
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const TColor expected = i < c.loaded.size() ? c.loaded[i] : kDesignedPalette[i];
        EXPECT_EQ(slots[i], expected) << "slot " << i + 1;
    }
}

const std::vector<TColor> kFirstSix = {kRed, 0x00FF00, 0xFF0000, 0x123456, 0xFFFFFF, 0x000000};

INSTANTIATE_TEST_SUITE_P(
    Fixtures, PartialLoad,
    ::testing::Values(
        LoadCase{"five_lines.plt", {kRed, 0x00FF00, 0xFF0000, 0x123456, 0xFFFFFF}, "List index out of bounds (5)"},
        LoadCase{"six_lines.plt", kFirstSix, std::nullopt},
        // "red" is no colour identifier: lines 10 ... 16 end quietly.
        LoadCase{"bad_line_10.plt",
                 {kRed, 0x00FF00, 0xFF0000, 0x123456, 0xFFFFFF, 0x000000, 0x800000, 0x808000, 0x010203},
                 std::nullopt},
        LoadCase{"bad_line_3.plt", {kRed, 0x00FF00}, "'255 ' is not a valid integer value"},
        LoadCase{"hash_red.plt", {}, "'#FF0000' is not a valid integer value"},
        // CLRED, "  255", $FF, 0xff, x00FF, +255, clred.
        LoadCase{"spellings_of_red.plt", {kRed, kRed, kRed, kRed, kRed, kRed, kRed}, std::nullopt},
        LoadCase{"seventeen_colours.gpl",
                 {kRed, 0x00FF00, 0xFF0000, 0x563412, 0xFFFFFF, 0x000000, 0x010101, 0x020202, 0x030303, 0x040404,
                  0x050505, 0x060606, 0x070707, 0x080808, 0x090909, 0x0A0A0A},
                 std::nullopt},
        LoadCase{"gimp_bad_line_2.gpl", {kRed}, "'300 0 0\\x09Too much' is not a valid integer value"}),
    [](const ::testing::TestParamInfo<LoadCase> &row) {
        std::string name = row.param.file;
        for (char &ch : name)
            if (ch == '.')
                ch = '_';
        return name;
    });

// Line ends and encodings change nothing: every spelling of the same
// palette reads as the one with CR LF in the code page.
class SameContent : public ::testing::TestWithParam<const char *> {};

TEST_P(SameContent, ReadsAsTheCrLfFile)
{
    PaletteSlots reference = kDesignedPalette, slots = kDesignedPalette;
    ASSERT_TRUE(ReadPalette(fixture("reference_crlf.plt"), reference).taken());
    const PaletteSlots expected = {kRed,     0x00FF00, 0x4080FF, 0xFF000000, 0xFFFFFF, 0xFFFFFFFF,
                                   0x800000, 0x808000, 0x010203, 0x00FFFF,   0xFFFF00, 0x008080,
                                   0x808080, 0xC0C0C0, 0x000080, 0xFF00000F};
    ASSERT_EQ(reference, expected);
    EXPECT_TRUE(ReadPalette(fixture(GetParam()), slots).taken());
    EXPECT_EQ(slots, reference);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, SameContent,
                         ::testing::Values("lf_endings.plt", "cr_endings.plt", "utf8_bom.plt", "utf16le_bom.plt",
                                           "utf16be_bom.plt", "utf16le_no_mark.plt"));

// A message quotes a bad line short and shows its control characters and
// stray bytes as escapes, however long the line or odd its bytes.
TEST(ReadPalette, AMessageQuotesABadLineShortAndEscaped)
{
    PaletteSlots slots = kDesignedPalette;
    const std::string longLine = "\xFF\xD8\x1B[2J" + std::string(2'000'000, 'x');
    const auto result = ReadPalette(longLine + "\r\nclRed\r\n", slots);
    ASSERT_FALSE(result.taken());
    const std::string expected = "'\\xFF\\xD8\\x1B[2J" + std::string(74, 'x') + "…' is not a valid integer value";
    EXPECT_EQ(*result.error, expected);
}

TEST(PaletteSlotText, NamesTheFirstIdentifierElseEightHexDigits)
{
    EXPECT_EQ(PaletteSlotText(0xFFFFFF), "clWhite");
    EXPECT_EQ(PaletteSlotText(RGBToColor(255, 128, 64)), "$004080FF");
    EXPECT_EQ(PaletteSlotText(0x0000FF), "clRed");
    EXPECT_EQ(PaletteSlotText(0xFF00000F), "clBtnFace");
    EXPECT_EQ(PaletteSlotText(0xFF000000), "clScrollBar");
    EXPECT_EQ(PaletteSlotText(0xFFFFFFFF), "$FFFFFFFF");
}

// The designed palette as each format writes it, byte for byte.
TEST(WritePalette, GoldenFiles)
{
    EXPECT_EQ(WritePalette(kDesignedPalette, PaletteFormat::Plt), fixture("designed.plt"));
    EXPECT_EQ(WritePalette(kDesignedPalette, PaletteFormat::Gpl), fixture("designed.gpl"));
    EXPECT_EQ(WritePalette(kDesignedPalette, PaletteFormat::Css), fixture("designed.css"));
}

TEST(WritePalette, GimpNamesAreCatalogueNamesElseTheCode)
{
    PaletteSlots slots = kDesignedPalette;
    slots[0] = RGBToColor(250, 235, 215); // AntiqueWhite, the table's first row of that value
    slots[1] = RGBToColor(1, 2, 4);       // no name
    const std::string text = WritePalette(slots, PaletteFormat::Gpl);
    EXPECT_NE(text.find("\n250 235 215\tAntiqueWhite\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n1 2 4\t#010204\n"), std::string::npos) << text;
}

// The GIMP palette's name line holds one short line of printable text.
TEST(WritePalette, TheGimpNameIsOneShortPrintableLine)
{
    const auto nameLine = [](std::string_view name) {
        const std::string text = WritePalette(kDesignedPalette, PaletteFormat::Gpl, name);
        const std::size_t start = text.find("\nName: ") + 7;
        return text.substr(start, text.find('\n', start) - start);
    };
    EXPECT_EQ(nameLine("mine"), "mine");
    EXPECT_EQ(nameLine(""), "Tintorello");
    EXPECT_EQ(nameLine("two\nlines"), "two");
    EXPECT_EQ(nameLine("tab\there\x1b[2J"), "tabhere[2J");
    EXPECT_EQ(nameLine(std::string(100, 'x')), std::string(64, 'x'));
    EXPECT_EQ(nameLine(std::string(63, 'x') + "颜色"), std::string(63, 'x')) << "no character cut in half";
}

// Every format that reads back gives the same sixteen colours.
TEST(WritePalette, RoundTrips)
{
    PaletteSlots written = kDesignedPalette;
    written[3] = RGBToColor(255, 128, 64);
    written[4] = 0xFFFFFF;
    written[15] = 0x000000;
    for (const PaletteFormat format : {PaletteFormat::Plt, PaletteFormat::Gpl}) {
        PaletteSlots read{};
        EXPECT_TRUE(ReadPalette(WritePalette(written, format), read).taken());
        EXPECT_EQ(read, written) << static_cast<int>(format);
    }
    PaletteSlots special = written;
    special[7] = 0xFF00000F; // a system colour survives only in the program's own format
    PaletteSlots read{};
    ASSERT_TRUE(ReadPalette(WritePalette(special, PaletteFormat::Plt), read).taken());
    EXPECT_EQ(read, special);
}

} // namespace
} // namespace tintorello
