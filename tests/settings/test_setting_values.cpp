// Value formats of the settings file, written and read.

#include "settings/setting_values.h"

#include "settings/ini_file.h"

#include <gtest/gtest.h>

namespace tintorello {
namespace {

// Each word list is matched in any case, a text that is no word falls back to the integer reading
// where any nonzero integer is true, and a text that is neither gives no value; " 1 " passes, so
// blanks around the text are ignored, while "1.0" and "YESS" show that decimals and words with
// extra letters are not accepted.
TEST(SettingValues, BooleansReadTheWordListsInAnyCaseElseAnInteger)
{
    const struct {
        const char *text;
        std::optional<bool> value;
    } cases[] = {
        {"TRUE", true},        {"yes", true},
        {"Y", true},           {"y", true},
        {"2", true},           {"-1", true},
        {"$10", true},         {"FALSE", false},
        {"No", false},         {"n", false},
        {"0", false},          {" 1 ", true},
        {"", std::nullopt},    {"maybe", std::nullopt},
        {"1.0", std::nullopt}, {"YESS", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ReadBoolean(c.text), c.value) << "'" << c.text << "'";
    // Only the upper-case words are written, and both are in the read list, so a written boolean
    // reads back as itself.
    EXPECT_EQ(WriteBoolean(true), "TRUE");
    EXPECT_EQ(WriteBoolean(false), "FALSE");
}

TEST(SettingValues, IntegersAreDecimalAndReadInTheProgramsIntegerSyntax)
{
    EXPECT_EQ(WriteInteger(-14), "-14");
    EXPECT_EQ(ReadInteger("-14"), -14);
    // A leading "$" marks hexadecimal: 1F is 16 + 15 = 31, and "$10" above is 16, so it reads as
    // true.
    EXPECT_EQ(ReadInteger("$1F"), 31);
    // A trailing letter rejects the whole text; the leading digits are not read on their own.
    EXPECT_EQ(ReadInteger("12a"), std::nullopt);
    EXPECT_EQ(ReadInteger(""), std::nullopt);
}

TEST(SettingValues, ColoursAreIdentifiersWhereOneHasTheValueElseDecimal)
{
    // A colour that has an identifier is written by that name.
    EXPECT_EQ(WriteColour(RGBToColor(0, 0, 255)), "clBlue");
    EXPECT_EQ(WriteColour(RGBToColor(0, 128, 0)), "clGreen");
    // Without a name the value is written as a decimal number: 255 * 65536 + 0 * 256 + 1 =
    // 16711681, so red sits in the low byte.
    EXPECT_EQ(WriteColour(RGBToColor(1, 0, 255)), "16711681");
    // One step off clGreen loses the name: 129 * 256 = 33024.
    EXPECT_EQ(WriteColour(RGBToColor(0, 129, 0)), "33024");
    // Identifiers are read in any case.
    EXPECT_EQ(ReadColour("CLBLUE"), RGBToColor(0, 0, 255));
    EXPECT_EQ(ReadColour("clgreen"), RGBToColor(0, 128, 0));
    EXPECT_EQ(ReadColour("16711681"), RGBToColor(1, 0, 255));
    // An unknown identifier gives no value.
    EXPECT_EQ(ReadColour("clNoSuchColour"), std::nullopt);
}

TEST(SettingValues, CharsetsAreIdentifiersWhereOneHasTheValueElseDecimal)
{
    EXPECT_EQ(WriteCharset(1), "DEFAULT_CHARSET");
    EXPECT_EQ(WriteCharset(134), "GB2312_CHARSET");
    EXPECT_EQ(WriteCharset(255), "OEM_CHARSET");
    // 3 has no identifier here, so it is written in decimal, and a decimal reads back as shown for
    // 77.
    EXPECT_EQ(WriteCharset(3), "3");
    EXPECT_EQ(ReadCharset("gb2312_charset"), 134);
    EXPECT_EQ(ReadCharset("77"), 77);
    // An identifier that is not in the list is rejected, even when it resembles one that is.
    EXPECT_EQ(ReadCharset("GB_CHARSET"), std::nullopt);
}

TEST(SettingValues, EnumerationsAreTheirEnumeratorsNames)
{
    // The value indexes the name list: 2 gives "fpFixed" from kFontPitchNames.
    EXPECT_EQ(WriteEnumerator(kFontPitchNames, 2), "fpFixed");
    EXPECT_EQ(WriteEnumerator(kFontQualityNames, 6), "fqClearTypeNatural");
    EXPECT_EQ(ReadEnumerator(kFontQualityNames, "FQANTIALIASED"), 4);
    // An enumeration is read by name only; its number is not accepted.
    EXPECT_EQ(ReadEnumerator(kFontPitchNames, "1"), std::nullopt);
}

TEST(SettingValues, FourIntegersAreReadFieldByField)
{
    EXPECT_EQ(WriteFourIntegers({-1, -1, 10, 20}), "-1,-1,10,20");
    // Each field converts on its own: "x" and the missing fourth field give nullopt without
    // spoiling 5 and 7.
    const auto fields = ReadFourIntegers("5,x,7");
    EXPECT_EQ(fields[0], 5);
    EXPECT_EQ(fields[1], std::nullopt);
    EXPECT_EQ(fields[2], 7);
    EXPECT_EQ(fields[3], std::nullopt);
}

// Strings read back as written, whatever they hold, and a line end cannot
// break out of its line; a plain string is written unchanged.
TEST(SettingValues, StringsRoundTripThroughTheFile)
{
    // The values hold non-ASCII text, a CRLF followed by a section header, quotes, backslashes, a
    // NUL byte (the length 8 keeps it in the std::string), bytes that are not valid UTF-8, and the
    // empty string.
    const std::string values[] = {"秋天.plt",       "a\r\n[Injected]\r\nFormVersion=-1", "\"quoted\"", "\"",
                                  "back\\slash\\x41", std::string("nul\0byte", 8),        "\xFF\xFE stray", ""};
    for (const std::string &value : values) {
        IniFile file;
        file.SetValue("Tintorello", "palettename", WriteString(value));
        // Serialising and parsing again runs the written text through the file format, as a save
        // and a later load would.
        const IniFile reread = IniFile::Parse(file.Serialise());
        ASSERT_TRUE(reread.Value("Tintorello", "palettename")) << value;
        EXPECT_EQ(ReadString(*reread.Value("Tintorello", "palettename")), value);
        // The embedded "[Injected]" line must stay inside the value; finding that section would
        // mean the line end broke out of its line.
        EXPECT_EQ(reread.Value("Injected", "FormVersion"), std::nullopt) << value;
        // The reread file serialises to the same bytes, so loading and saving again leaves the
        // file as it was.
        EXPECT_EQ(reread.Serialise(), file.Serialise()) << value;
    }
    EXPECT_EQ(WriteString("秋天 a\\b.plt"), "秋天 a\\b.plt");
    // A line end makes the string quoted, with that byte written as a hex escape: "\n" is 0x0A.
    EXPECT_EQ(WriteString("a\nb"), "\"a\\x0Ab\"");
    // Without surrounding quotes backslashes are literal, so a Windows path reads as written.
    EXPECT_EQ(ReadString("C:\\palettes\\new.plt"), "C:\\palettes\\new.plt") << "unquoted: no escapes";
}

} // namespace
} // namespace tintorello
