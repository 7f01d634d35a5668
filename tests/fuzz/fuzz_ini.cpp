// The settings file: the INI text in any encoding, every value format and
// the placement keys. The first byte picks what the rest is.

#include "fuzz_support.h"
#include "settings/ini_file.h"
#include "settings/setting_values.h"
#include "settings/window_placement.h"

using namespace tintorello;
using fuzz::require;

namespace {

// A file the program wrote reads and writes back byte for byte.
IniFile ReadWholeFile(std::string_view bytes)
{
    const IniFile file = IniFile::Parse(bytes);
    const std::string written = file.Serialise();
    const IniFile again = IniFile::Parse(written);
    require(again.Serialise() == written, "a file written and read writes back the same bytes");
    require(again.Encoding().form == file.Encoding().form, "a file keeps its encoding");
    return file;
}

// Each reader: a value read writes out as text that reads back as the same value.
template <class T, class Write, class Read> void ExpectRoundTrip(std::string_view text, Write write, Read read)
{
    if (const std::optional<T> value = read(text))
        require(read(write(*value)) == value, "a value read writes out and reads back the same");
}

void ReadValue(std::string_view text)
{
    ExpectRoundTrip<bool>(text, WriteBoolean, ReadBoolean);
    ExpectRoundTrip<int>(text, WriteInteger, ReadInteger);
    ExpectRoundTrip<TColor>(text, WriteColour, ReadColour);
    ExpectRoundTrip<int>(text, WriteCharset, ReadCharset);
    const auto writePitch = [](int value) { return WriteEnumerator(kFontPitchNames, value); };
    const auto readPitch = [](std::string_view t) { return ReadEnumerator(kFontPitchNames, t); };
    ExpectRoundTrip<int>(text, writePitch, readPitch);
    const auto fields = ReadFourIntegers(text);
    std::array<int, 4> numbers{};
    std::array<std::optional<int>, 4> expected;
    for (std::size_t i = 0; i < numbers.size(); ++i)
        expected[i] = numbers[i] = fields[i].value_or(-1);
    require(ReadFourIntegers(WriteFourIntegers(numbers)) == expected, "four integers read back the same");

    // Any text stored as a string reads back unchanged and stays on its line.
    require(ReadString(WriteString(text)) == text, "a string written reads back the same");
    IniFile file = IniFile::Parse("[Form]\r\nLeft=1\r\n");
    file.SetValue("Form", "Caption", WriteString(text));
    const IniFile again = IniFile::Parse(file.Serialise());
    const auto stored = again.Value("Form", "Caption");
    require(stored && ReadString(*stored) == text, "a string stored in the file reads back the same");
    require(again.Value("Form", "Left") == std::optional<std::string_view>("1"), "a string adds no line");
}

void ReadPlacement(std::string_view bytes)
{
    const IniFile file = IniFile::Parse(bytes);
    ScreenFacts screens{1920, 1080, 96, {{0, 0, 1920, 1080}, {1920, 0, 3200, 1024}}};
    if (RestoreAllowed(file))
        (void)StoredPosition(file, screens, {100, 100});
    screens.pixelsPerInch = 192;
    (void)StoredPosition(file, screens, {100, 100});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string_view rest = fuzz::asText(data + 1, size - 1);
    switch (data[0] % 3) {
    case 0:
        ReadWholeFile(rest);
        break;
    case 1:
        ReadValue(rest);
        break;
    default:
        ReadPlacement(rest);
    }
    return 0;
}
