// The INI text: what is read, what is kept, and the bytes written back.

#include "settings/ini_file.h"

#include <gtest/gtest.h>

namespace tintorello {
namespace {

// Tests the INI reader and writer: Parse takes raw bytes and remembers their encoding, Value looks
// up a key, SetValue edits or adds one, and Serialise writes the bytes back. Section and key names
// are compared without regard to case but keep their spelling. Every line is written with CRLF,
// and each section is followed by one empty line. Lines that the code does not use are kept where
// they stood.
TEST(IniFile, ReadsAnyLineEndAndWritesCrLfWithAnEmptyLineAfterEachSection)
{
    // Three line ends are mixed here, \n, \r\n and \r; all come out as \r\n, and B, which had no
    // empty line, gets one.
    const IniFile file = IniFile::Parse("[A]\nx=1\r\n\r\n[B]\ry=2");
    EXPECT_EQ(file.Serialise(), "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n\r\n");
}

TEST(IniFile, NamesAreComparedWithoutRegardToCaseAndKeepTheirSpelling)
{
    IniFile file = IniFile::Parse("[Tintorello]\r\nUpperCase=yes\r\n");
    EXPECT_EQ(file.Value("TINTORELLO", "uppercase"), "yes");
    // The lookup ignores case; only the value is replaced, and both names keep the file's
    // spelling.
    file.SetValue("tintorello", "UPPERCASE", "TRUE");
    EXPECT_EQ(file.Serialise(), "[Tintorello]\r\nUpperCase=TRUE\r\n\r\n");
}

TEST(IniFile, KeepsWhatItDoesNotKnowInPlace)
{
    // The comments, the line with no equals sign, the other section and the unknown key must come
    // back byte for byte.
    const std::string text = "; written by hand\r\n[Other]\r\nkey=value\r\n; a comment\r\nodd line\r\n\r\n"
                             "[Tintorello]\r\nmine=1\r\nforeign=kept\r\n\r\n";
    IniFile file = IniFile::Parse(text);
    file.SetValue("Tintorello", "mine", "2");
    std::string expected = text;
    // 6 is the length of "mine=1"; that value is the only change allowed.
    expected.replace(expected.find("mine=1"), 6, "mine=2");
    EXPECT_EQ(file.Serialise(), expected);
}

TEST(IniFile, NewKeysGoToTheEndOfTheirSectionAndNewSectionsToTheEndOfTheFile)
{
    IniFile file = IniFile::Parse("[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n\r\n");
    // z goes after x but before A's empty line; C is new and goes after B, with its own empty
    // line.
    file.SetValue("A", "z", "3");
    file.SetValue("C", "w", "4");
    EXPECT_EQ(file.Serialise(), "[A]\r\nx=1\r\nz=3\r\n\r\n[B]\r\ny=2\r\n\r\n[C]\r\nw=4\r\n\r\n");
}

TEST(IniFile, ValueIsTheTextAfterTheFirstEqualsSignUnchanged)
{
    // The key is found despite the spaces around it, while the value keeps its own spaces and its
    // second equals sign.
    const IniFile file = IniFile::Parse("[S]\r\n key = a=b \r\nempty=\r\n");
    EXPECT_EQ(file.Value("S", "key"), " a=b ");
    EXPECT_EQ(file.Value("S", "empty"), "");
    // An empty value is "", not nullopt; only a missing key or section gives nullopt.
    EXPECT_EQ(file.Value("S", "absent"), std::nullopt);
    EXPECT_EQ(file.Value("T", "key"), std::nullopt);
}

// The same file in UTF-16 (code units of ASCII and of U+4E2D "中").
std::string Utf16(std::string_view ascii, bool bigEndian)
{
    // Each char becomes one code unit, the zero byte first for big-endian and last for
    // little-endian, so only ASCII input gives proper UTF-16.
    std::string bytes;
    for (const char c : ascii)
        bytes += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
    return bytes;
}

TEST(IniFile, IsWrittenBackInTheEncodingItWasReadIn)
{
    const std::string bom = "\xEF\xBB\xBF";
    const std::string zhongLE = "\x2D\x4E", zhongBE = "\x4E\x2D";
    struct Case {
        std::string name, read, written;
    } cases[] = {
        {"plain", "[S]\nk=\xE4\xB8\xAD\n", "[S]\r\nk=\xE4\xB8\xAD\r\n\r\n"},
        {"UTF-8 with a mark", bom + "[S]\nk=\xE4\xB8\xAD\n", bom + "[S]\r\nk=\xE4\xB8\xAD\r\n\r\n"},
        {"UTF-16 LE with a mark", "\xFF\xFE" + Utf16("[S]\nk=", false) + zhongLE,
         "\xFF\xFE" + Utf16("[S]\r\nk=", false) + zhongLE + Utf16("\r\n\r\n", false)},
        {"UTF-16 BE with a mark", "\xFE\xFF" + Utf16("[S]\nk=", true) + zhongBE,
         "\xFE\xFF" + Utf16("[S]\r\nk=", true) + zhongBE + Utf16("\r\n\r\n", true)},
        {"UTF-16 LE without a mark", Utf16("[S]\nk=", false) + zhongLE,
         Utf16("[S]\r\nk=", false) + zhongLE + Utf16("\r\n\r\n", false)},
        {"UTF-16 BE without a mark", Utf16("[S]\nk=", true) + zhongBE,
         Utf16("[S]\r\nk=", true) + zhongBE + Utf16("\r\n\r\n", true)},
    };
    for (const Case &c : cases) {
        const IniFile file = IniFile::Parse(c.read);
        // Value returns the same UTF-8 bytes whatever encoding the file was read in.
        EXPECT_EQ(file.Value("S", "k"), "\xE4\xB8\xAD") << c.name;
        EXPECT_EQ(file.Serialise(), c.written) << c.name;
        // A second round of reading and writing changes nothing, so the encoding survives.
        EXPECT_EQ(IniFile::Parse(file.Serialise()).Serialise(), c.written) << c.name;
    }

    // A file that was never read has no encoding to keep and is written with no mark.
    IniFile fresh;
    fresh.SetValue("S", "k", "v");
    EXPECT_EQ(fresh.Serialise(), "[S]\r\nk=v\r\n\r\n");
}

TEST(IniFile, AByteOrderMarkAfterTheStartLosesNoSection)
{
    // One mark or two in a row after the blank first line; the blank line and the marks both drop
    // out on writing.
    for (const std::string &mark : {std::string("\xEF\xBB\xBF"), std::string("\xEF\xBB\xBF\xEF\xBB\xBF")}) {
        IniFile file = IniFile::Parse("\r\n" + mark + "[Tintorello]\r\nlayout=1\r\n");
        EXPECT_EQ(file.Value("Tintorello", "layout"), "1");
        file.SetValue("Tintorello", "layout", "0");
        EXPECT_EQ(file.Serialise(), "[Tintorello]\r\nlayout=0\r\n\r\n");
    }
    // After an indent as well: the key written back must not start with a mark.
    const IniFile indented = IniFile::Parse("[T]\r\n\t\xEF\xBB\xBF k=v\r\n");
    EXPECT_EQ(indented.Value("T", "k"), "v");
    EXPECT_EQ(indented.Serialise(), "[T]\r\nk=v\r\n\r\n");
    // The same in UTF-16: the mark is a character of the text there.
    const IniFile wide = IniFile::Parse("\xFF\xFE" + Utf16("\r\n", false) + "\xFF\xFE" + Utf16("[T]\r\nk=v\r\n", false));
    EXPECT_EQ(wide.Value("T", "k"), "v");
}

// The blank first line goes, and the text left would be taken for another
// encoding: the file is written with a mark and reads back as it was.
TEST(IniFile, AFileWhoseNewStartWouldReadInAnotherEncodingGetsAMark)
{
    const std::string zhongBE("\x4E\x2D", 2);
    const struct {
        const char *what;
        std::string bytes;
        std::string written;
    } cases[] = {
        {"UTF-16 BE, a Chinese line after a blank one", Utf16("\r\n", true) + zhongBE + Utf16("=1\r\n", true),
         "\xFE\xFF" + zhongBE + Utf16("=1\r\n", true)},
        {"8-bit, a line opening with A and 00 after a blank one", std::string("\r\nA\0=1\r\n", 8),
         std::string("\xEF\xBB\xBF"
                     "A\0=1\r\n",
                     9)},
        {"8-bit, a line opening with FF FE after a blank one", "\r\n\xFF\xFE=1\r\n", "\xEF\xBB\xBF\xFF\xFE=1\r\n"},
    };
    // 41 00 and FF FE are how the little-endian UTF-16 inputs above begin; the mark written keeps
    // the file readable as it was.
    for (const auto &c : cases) {
        const std::string written = IniFile::Parse(c.bytes).Serialise();
        EXPECT_EQ(written, c.written) << c.what;
        EXPECT_EQ(IniFile::Parse(written).Serialise(), written) << c.what;
    }
}

TEST(IniFile, ALoneSurrogateOfUtf16ComesBackAsTheSameBytes)
{
    // 00 D8 is the lone surrogate; Serialise must return the input byte for byte.
    const std::string bytes = "\xFF\xFE" + Utf16("[S]\r\nk=", false) + std::string("\x00\xD8", 2) + Utf16("\r\n\r\n", false);
    EXPECT_EQ(IniFile::Parse(bytes).Serialise(), bytes);
}

TEST(IniFile, SectionNamesMayHoldABackslash)
{
    IniFile file;
    // The section name is kept as given, backslash included, and its lookup still ignores case.
    file.SetValue("pnlColor_Font\\Style", "fsBold", "TRUE");
    EXPECT_EQ(file.Value("PNLCOLOR_FONT\\STYLE", "fsbold"), "TRUE");
}

} // namespace
} // namespace tintorello
