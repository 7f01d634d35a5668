#pragma once
// Every value the program keeps in its settings file, described once: the
// key table (key, type, default, owner) drives reading, restoring and
// writing. `Settings` is what the window's parts hand over and take back;
// the table says where each of its members is stored.

#include "model/colour.h"
#include "model/palette_file.h"
#include "settings/ini_file.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tintorello {

// The section of every key except the font's.
inline constexpr std::string_view kDefaultSection = "Tintorello";
inline constexpr std::string_view kSettingsFileName = "Tintorello.ini";

// The swatch font as the file describes it. Character set, orientation,
// pitch and quality mean nothing to this toolkit; they are kept as read.
struct SwatchFontRecord {
    int charset = 1; // DEFAULT_CHARSET
    TColor color = 0;
    int height = 0; // negative: the character height in pixels
    std::string name;
    int orientation = 0; // tenths of a degree
    int pitch = 0;       // index into kFontPitchNames
    int size = 0;        // points
    int quality = 0;     // index into kFontQualityNames
    bool bold = false, italic = false, underline = false, strikeOut = false;
    friend bool operator==(const SwatchFontRecord &, const SwatchFontRecord &) = default;
};

struct Settings {
    // Stored properties: what the window's parts show, saved at a permitted
    // close of a window that was shown and restored at its first show.
    PaletteSlots slotColors{};
    bool cross = false, rectangle = false, noCrosshair = false;  // `Cross1` .. `None1` checked
    bool averageOff = false, average3 = false, average5 = false; // `Off1` .. `N5x5Average1` checked
    bool useText = false;
    bool alwaysOnTop = false;
    bool stayInTray = false;
    bool htmlOnly = false;
    int sortTag = 0;  // `FindClosestColor1.Tag`
    int notation = 0; // `cbxDisplay.ItemIndex`
    SwatchFontRecord font;
    std::string caption;
    TColor color = 0;  // the current colour
    int zoomIndex = 0; // `cbxZoom.ItemIndex`
    bool autoCopy = false;

    // Extra keys: read as the window is created, written as it closes.
    // Their defaults are in the key table.
    std::string palettename;
    bool showtitle = false;
    bool uppercase = false;
    bool alphaMode = false;
    bool checkNewVersion = false;
    int layout = 0;
    int displaymode = 0;
    bool pickKey = false;            // the system-wide key that starts pick mode
    std::vector<TColor> pickHistory; // newest first

    friend bool operator==(const Settings &, const Settings &) = default;
};

// Who writes a key, and so when it is read and written.
enum class Owner {
    FormStorage, // stored properties: restored at the first show, saved at a permitted close
    FormClose,   // extra keys: read in FormCreate, written in FormClose
};

struct PaletteSlotField {
    int slot; // 0 .. 15
};
struct SwatchFontField {};
// The section of its own whose keys Color0, Color1, ... hold the history.
struct PickHistoryField {};
using SettingField = std::variant<bool Settings::*, int Settings::*, TColor Settings::*, std::string Settings::*,
                                  PaletteSlotField, SwatchFontField, PickHistoryField>;

struct SettingKey {
    std::string_view key; // the font's key names its two sections instead, the history's its section
    SettingField field;   // where the value lives, and so its type
    Owner owner;
    // The text read when the key is missing or does not convert; none for a
    // stored property, which then keeps the value its part has.
    std::optional<std::string_view> defaultText;
};

// In the order a new file receives them.
std::span<const SettingKey> SettingKeys();

// Reads the owner's keys into values. A stored property whose key is missing
// or does not convert keeps its value; an extra key takes its default.
void ReadSettings(const IniFile &file, Owner owner, Settings &values);
// Writes the owner's keys, in table order.
void WriteSettings(IniFile &file, Owner owner, const Settings &values);

} // namespace tintorello
