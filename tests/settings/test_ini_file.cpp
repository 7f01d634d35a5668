// The INI text: what is read, what is kept, and the bytes written back.

#include "settings/ini_file.h"

#include <gtest/gtest.h>

namespace tintorello {
namespace {

TEST(IniFile, ReadsAnyLineEndAndWritesCrLfWithAnEmptyLineAfterEachSection)
{
    const IniFile file = IniFile::Parse("[A]\nx=1\r\n\r\n[B]\ry=2");
    EXPECT_EQ(file.Serialise(), "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n\r\n");
}

TEST(IniFile, NamesAreComparedWithoutRegardToCaseAndKeepTheirSpelling)
{
    IniFile file = IniFile::Parse("[Tintorello]\r\nUpperCase=yes\r\n");
    EXPECT_EQ(file.Value("TINTORELLO", "uppercase"), "yes");
    file.SetValue("tintorello", "UPPERCASE", "TRUE");
    EXPECT_EQ(file.Serialise(), "[Tintorello]\r\nUpperCase=TRUE\r\n\r\n");
}

TEST(IniFile, KeepsWhatItDoesNotKnowInPlace)
{
    const std::string text = "; written by hand\r\n[Other]\r\nkey=value\r\n; a comment\r\nodd line\r\n\r\n"
                             "[Tintorello]\r\nmine=1\r\nforeign=kept\r\n\r\n";
    IniFile file = IniFile::Parse(text);
    file.SetValue("Tintorello", "mine", "2");
    std::string expected = text;
    expected.replace(expected.find("mine=1"), 6, "mine=2");
    EXPECT_EQ(file.Serialise(), expected);
}

TEST(IniFile, NewKeysGoToTheEndOfTheirSectionAndNewSectionsToTheEndOfTheFile)
{
    IniFile file = IniFile::Parse("[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n\r\n");
    file.SetValue("A", "z", "3");
    file.SetValue("C", "w", "4");
    EXPECT_EQ(file.Serialise(), "[A]\r\nx=1\r\nz=3\r\n\r\n[B]\r\ny=2\r\n\r\n[C]\r\nw=4\r\n\r\n");
}

TEST(IniFile, ValueIsTheTextAfterTheFirstEqualsSignUnchanged)
{
    const IniFile file = IniFile::Parse("[S]\r\n key = a=b \r\nempty=\r\n");
    EXPECT_EQ(file.Value("S", "key"), " a=b ");
    EXPECT_EQ(file.Value("S", "empty"), "");
    EXPECT_EQ(file.Value("S", "absent"), std::nullopt);
    EXPECT_EQ(file.Value("T", "key"), std::nullopt);
}

TEST(IniFile, ByteOrderMarkIsWrittenBackOnlyIfTheFileHadOne)
{
    const std::string bom = "\xEF\xBB\xBF";
    const IniFile marked = IniFile::Parse(bom + "[S]\nk=\xE4\xB8\xAD\n");
    EXPECT_TRUE(marked.HasByteOrderMark());
    EXPECT_EQ(marked.Value("S", "k"), "\xE4\xB8\xAD");
    EXPECT_EQ(marked.Serialise(), bom + "[S]\r\nk=\xE4\xB8\xAD\r\n\r\n");

    IniFile fresh;
    fresh.SetValue("S", "k", "v");
    EXPECT_EQ(fresh.Serialise(), "[S]\r\nk=v\r\n\r\n");
}

TEST(IniFile, SectionNamesMayHoldABackslash)
{
    IniFile file;
    file.SetValue("pnlColor_Font\\Style", "fsBold", "TRUE");
    EXPECT_EQ(file.Value("PNLCOLOR_FONT\\STYLE", "fsbold"), "TRUE");
}

} // namespace
} // namespace tintorello
