// The settings file through the key table, as the window reads and saves it:
// any file read and saved gives a file that reads as the same settings,
// saves again to the same bytes, keeps keys the table does not know, and
// gives back the window's position.

#include "fuzz_support.h"
#include "settings/ini_file.h"
#include "settings/settings_table.h"
#include "settings/window_placement.h"

using namespace tintorello;
using fuzz::require;

namespace {

constexpr std::string_view kForeignKey = "FuzzForeign";
constexpr std::string_view kForeignValue = "kept, 中文";

Settings ReadAll(const IniFile &file)
{
    Settings values;
    ReadSettings(file, Owner::FormClose, values);
    ReadSettings(file, Owner::FormStorage, values);
    return values;
}

// What a save writes: the form version, the placement and every key.
std::string Save(IniFile &file, const Settings &values, const WindowPlacement &placement, const ScreenFacts &screens)
{
    WriteFormVersion(file);
    WritePlacement(file, placement, screens);
    WriteSettings(file, Owner::FormStorage, values);
    WriteSettings(file, Owner::FormClose, values);
    return file.Serialise();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2)
        return 0;
    const ScreenFacts screens{1920, 1080, 96, {{0, 0, 1920, 1080}}};
    // The first two bytes place the window somewhere on the screen.
    const int x = data[0] * 5, y = data[1] * 3;
    WindowPlacement placement;
    placement.normPos = {x, y, x + 486, y + 282};

    IniFile file = IniFile::Parse(fuzz::asText(data + 2, size - 2));
    file.SetValue(kDefaultSection, kForeignKey, kForeignValue);
    const Settings read = ReadAll(file);
    const std::string saved = Save(file, read, placement, screens);

    IniFile again = IniFile::Parse(saved);
    require(ReadAll(again) == read, "a saved file reads as the settings saved");
    require(again.Value(kDefaultSection, kForeignKey) == std::optional(kForeignValue), "a foreign key survives a save");
    require(RestoreAllowed(again), "a saved file may be restored");
    require(StoredPosition(again, screens, {0, 0}) == std::optional(ScreenPoint{x, y}), "a saved position reads back");
    require(Save(again, read, placement, screens) == saved, "a second save writes the same bytes");
    return 0;
}
