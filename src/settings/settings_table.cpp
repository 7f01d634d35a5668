/*
 * The key table drives both directions. ReadSettings and WriteSettings walk kSettingKeys in order,
 * skip keys of the other owner and visit each key's field variant. Plain member pointers go
 * through ReadAs or WriteAs by member type; palette slots index slotColors; the font key expands
 * into the twelve kFontKeys across two sections; the history key becomes Color0, Color1 and so on
 * in a section named by the key. SetValue appends missing keys, so the table order becomes the
 * order of a new file.
 */
#include "settings/settings_table.h"

#include "settings/setting_values.h"

#include "model/pick_history.h"

#include <array>

namespace tintorello {
namespace {

// The style keys live in a section of their own whose name extends the font section's with a
// backslash.
constexpr std::string_view kFontSection = "pnlColor_Font";
constexpr std::string_view kFontStyleSection = "pnlColor_Font\\Style";

using S = Settings;
// The two owners under short names for the table.
constexpr Owner kStored = Owner::FormStorage;
constexpr Owner kExtra = Owner::FormClose;

// A palette-slot key is a stored property with no default, so a missing or bad value leaves the
// slot's colour as the part set it.
constexpr SettingKey Slot(std::string_view key, int slot)
{
    return {key, PaletteSlotField{slot}, kStored, std::nullopt};
}

// Stored properties in the list order of the form storage, then the extra
// keys in the order FormClose writes them.
const std::array kSettingKeys{
    Slot("mempan3_Color", 2),
    Slot("mempan4_Color", 3),
    Slot("mempan5_Color", 4),
    Slot("mempan6_Color", 5),
    Slot("mempan7_Color", 6),
    Slot("mempan8_Color", 7),
    SettingKey{"Cross1_Checked", &S::cross, kStored, std::nullopt}, // magnifier
    SettingKey{"Rectangle1_Checked", &S::rectangle, kStored, std::nullopt},
    SettingKey{"None1_Checked", &S::noCrosshair, kStored, std::nullopt},
    SettingKey{"Off1_Checked", &S::averageOff, kStored, std::nullopt},
    SettingKey{"N3x3Average1_Checked", &S::average3, kStored, std::nullopt},
    SettingKey{"N5x5Average1_Checked", &S::average5, kStored, std::nullopt},
    SettingKey{"UseText_Checked", &S::useText, kStored, std::nullopt},          // swatch
    SettingKey{"AlwaysonTop1_Checked", &S::alwaysOnTop, kStored, std::nullopt}, // window
    SettingKey{"StayinSystemTray1_Checked", &S::stayInTray, kStored, std::nullopt},
    SettingKey{"Showonlyhtmlcolors_Checked", &S::htmlOnly, kStored, std::nullopt}, // named colour list
    SettingKey{"FindClosestColor1_Tag", &S::sortTag, kStored, std::nullopt},
    SettingKey{"cbxDisplay_ItemIndex", &S::notation, kStored, std::nullopt}, // code box
    SettingKey{"pnlColor_Font", SwatchFontField{}, kStored, std::nullopt},   // swatch
    SettingKey{"pnlColor_Caption", &S::caption, kStored, std::nullopt},
    SettingKey{"pnlColor_Color", &S::color, kStored, std::nullopt},
    SettingKey{"cbxZoom_ItemIndex", &S::zoomIndex, kStored, std::nullopt}, // magnifier
    Slot("mempan1_Color", 0),
    Slot("mempan2_Color", 1),
    Slot("mempan9_Color", 8),
    Slot("mempan10_Color", 9),
    Slot("mempan11_Color", 10),
    Slot("mempan12_Color", 11),
    Slot("mempan13_Color", 12),
    Slot("mempan14_Color", 13),
    Slot("mempan15_Color", 14),
    Slot("mempan16_Color", 15),
    SettingKey{"AutoColorCopyafterGrab1_Checked", &S::autoCopy, kStored, std::nullopt}, // code box
    SettingKey{"palettename", &S::palettename, kExtra, ""},                             // palette
    SettingKey{"showtitle", &S::showtitle, kExtra, "TRUE"},                             // title bar
    SettingKey{"uppercase", &S::uppercase, kExtra, "TRUE"},                             // code box
    SettingKey{"AlphaMode", &S::alphaMode, kExtra, "TRUE"},                             // editing core
    SettingKey{"CheckNewVersion", &S::checkNewVersion, kExtra, "TRUE"},                 // update check
    SettingKey{"layout", &S::layout, kExtra, "2"},                                      // layouts
    SettingKey{"displaymode", &S::displaymode, kExtra, "1"},                            // picker surface
    SettingKey{"PickKey", &S::pickKey, kExtra, "TRUE"},                                 // pick mode's key
    SettingKey{"PickHistory", PickHistoryField{}, kExtra, ""},                          // pick history
};

// The type's rule of the value formats.
template <class T> std::optional<T> ReadAs(std::string_view text)
{
    // Chosen at compile time from the member type; any type other than bool, int and TColor goes
    // through ReadString, which never fails, so a string member always takes the file's text.
    if constexpr (std::is_same_v<T, bool>)
        return ReadBoolean(text);
    else if constexpr (std::is_same_v<T, int>)
        return ReadInteger(text);
    else if constexpr (std::is_same_v<T, TColor>)
        return ReadColour(text);
    else
        return ReadString(text);
}

template <class T> std::string WriteAs(const T &value)
{
    // The write counterpart of ReadAs, choosing the writer with the same type rule.
    if constexpr (std::is_same_v<T, bool>)
        return WriteBoolean(value);
    else if constexpr (std::is_same_v<T, int>)
        return WriteInteger(value);
    else if constexpr (std::is_same_v<T, TColor>)
        return WriteColour(value);
    else
        return WriteString(value);
}

// Sets target from the first text that converts, if any.
template <class T>
void ReadInto(T &target, std::optional<std::string_view> text, std::optional<std::string_view> fallback)
{
    // The file's text is tried first, then the default. For an extra key such as "layout", a text
    // of "x" fails to convert and the default "2" gives 2. A stored property has no fallback, and
    // if nothing converts the target is left alone.
    for (const auto &candidate : {text, fallback}) {
        if (!candidate)
            continue;
        if (auto value = ReadAs<T>(*candidate)) {
            target = std::move(*value);
            return;
        }
    }
}

// A font member: its key and how it is written and read.
template <class T> struct FontMember {
    // The member pointer names the field of SwatchFontRecord; the reader and writer are plain
    // function pointers, and the writer takes the value by value.
    std::string_view key;
    T SwatchFontRecord::*member;
    std::string (*write)(T);
    std::optional<T> (*read)(std::string_view);
};

// The pitch and quality wrappers bind their name lists so they fit FontMember's function-pointer
// signatures.
std::string WritePitch(int value)
{
    return WriteEnumerator(kFontPitchNames, value);
}
std::optional<int> ReadPitch(std::string_view text)
{
    return ReadEnumerator(kFontPitchNames, text);
}
std::string WriteQuality(int value)
{
    return WriteEnumerator(kFontQualityNames, value);
}
std::optional<int> ReadQuality(std::string_view text)
{
    return ReadEnumerator(kFontQualityNames, text);
}
// Takes std::string by value to match the writer type FontMember<std::string> needs.
std::string WriteName(std::string value)
{
    return WriteString(value);
}
std::optional<std::string> ReadName(std::string_view text)
{
    return ReadString(text);
}

using R = SwatchFontRecord;
using FontMemberOfAnyType =
    std::variant<FontMember<int>, FontMember<TColor>, FontMember<std::string>, FontMember<bool>>;
// Pairs a font member with the section it is stored in, since the style booleans use a second
// section.
struct FontKey {
    std::string_view section;
    FontMemberOfAnyType member;
};

// In the order of a new file: the style section is first made between Size
// and Quality, so it follows the font's own section.
const std::array<FontKey, 12> kFontKeys{{
    {kFontSection, FontMember<int>{"Charset", &R::charset, WriteCharset, ReadCharset}},
    {kFontSection, FontMember<TColor>{"Color", &R::color, WriteColour, ReadColour}},
    {kFontSection, FontMember<int>{"Height", &R::height, WriteInteger, ReadInteger}},
    {kFontSection, FontMember<std::string>{"Name", &R::name, WriteName, ReadName}},
    {kFontSection, FontMember<int>{"Orientation", &R::orientation, WriteInteger, ReadInteger}},
    {kFontSection, FontMember<int>{"Pitch", &R::pitch, WritePitch, ReadPitch}},
    {kFontSection, FontMember<int>{"Size", &R::size, WriteInteger, ReadInteger}},
    {kFontStyleSection, FontMember<bool>{"fsBold", &R::bold, WriteBoolean, ReadBoolean}},
    {kFontStyleSection, FontMember<bool>{"fsItalic", &R::italic, WriteBoolean, ReadBoolean}},
    {kFontStyleSection, FontMember<bool>{"fsUnderline", &R::underline, WriteBoolean, ReadBoolean}},
    {kFontStyleSection, FontMember<bool>{"fsStrikeOut", &R::strikeOut, WriteBoolean, ReadBoolean}},
    {kFontSection, FontMember<int>{"Quality", &R::quality, WriteQuality, ReadQuality}},
}};

// A member whose key is missing or does not convert keeps its value.
void ReadFont(const IniFile &file, SwatchFontRecord &font)
{
    // Each member is looked up in its own section under its own key; the member keeps its value
    // when the key is missing or its reader gives no value.
    for (const FontKey &key : kFontKeys) {
        std::visit(
            [&](const auto &m) {
                if (const auto text = file.Value(key.section, m.key))
                    if (auto value = m.read(*text))
                        font.*m.member = std::move(*value);
            },
            key.member);
    }
}

std::string PickKey(std::size_t index)
{
    // Index 0 gives "Color0".
    return "Color" + std::to_string(index);
}

// Entries that are missing or do not convert are skipped; a file without the
// section holds no history.
void ReadPickHistory(const IniFile &file, std::string_view section, std::vector<TColor> &history)
{
    // Entries are gathered in index order and gaps are closed up, so a file with only Color0 and
    // Color2 yields two colours. The history becomes whatever PickHistory's colors() gives for
    // that list.
    std::vector<TColor> stored;
    for (std::size_t i = 0; i < kPickHistorySize; ++i)
        if (const auto text = file.Value(section, PickKey(i)))
            if (const auto colour = ReadColour(*text))
                stored.push_back(*colour);
    history = PickHistory(stored).colors();
}

// An empty history adds no section to a file that has none.
void WritePickHistory(IniFile &file, std::string_view section, const std::vector<TColor> &history)
{
    // Indices below the history's length are written and every later index up to kPickHistorySize
    // is removed, so keys left over from a longer history disappear. Entries past kPickHistorySize
    // are never written.
    for (std::size_t i = 0; i < kPickHistorySize; ++i) {
        if (i < history.size())
            file.SetValue(section, PickKey(i), WriteColour(history[i]));
        else
            file.RemoveValue(section, PickKey(i));
    }
}

void WriteFont(IniFile &file, const SwatchFontRecord &font)
{
    // Every member is written on each save. A missing key is added at the end of its section, and
    // a missing section at the end of the file.
    for (const FontKey &key : kFontKeys)
        std::visit([&](const auto &m) { file.SetValue(key.section, m.key, m.write(font.*m.member)); }, key.member);
}

} // namespace

std::span<const SettingKey> SettingKeys()
{
    // The table has static storage, so the span stays valid for the whole program.
    return kSettingKeys;
}

// Reads only the owner's keys. A stored property with no usable text keeps the value already in
// values, while an extra key falls back to its default text.
void ReadSettings(const IniFile &file, Owner owner, Settings &values)
{
    for (const SettingKey &key : kSettingKeys) {
        if (key.owner != owner)
            continue;
        // Looked up in the default section for every key, but the font and history branches ignore
        // it and read their own sections.
        const auto text = file.Value(kDefaultSection, key.key);
        std::visit(
            [&](const auto &field) {
                using F = std::decay_t<decltype(field)>;
                if constexpr (std::is_same_v<F, PaletteSlotField>)
                    ReadInto(values.slotColors[static_cast<std::size_t>(field.slot)], text, key.defaultText);
                else if constexpr (std::is_same_v<F, SwatchFontField>)
                    ReadFont(file, values.font);
                else if constexpr (std::is_same_v<F, PickHistoryField>)
                    ReadPickHistory(file, key.key, values.pickHistory);
                else
                    ReadInto(values.*field, text, key.defaultText);
            },
            key.field);
    }
}

// Writes every key of the owner, changed or not. Existing keys are replaced where they stand, so
// their positions and the file's other lines are kept.
void WriteSettings(IniFile &file, Owner owner, const Settings &values)
{
    for (const SettingKey &key : kSettingKeys) {
        if (key.owner != owner)
            continue;
        std::visit(
            [&](const auto &field) {
                using F = std::decay_t<decltype(field)>;
                if constexpr (std::is_same_v<F, PaletteSlotField>)
                    file.SetValue(kDefaultSection, key.key,
                                  WriteAs(values.slotColors[static_cast<std::size_t>(field.slot)]));
                else if constexpr (std::is_same_v<F, SwatchFontField>)
                    WriteFont(file, values.font);
                else if constexpr (std::is_same_v<F, PickHistoryField>)
                    WritePickHistory(file, key.key, values.pickHistory);
                else
                    file.SetValue(kDefaultSection, key.key, WriteAs(values.*field));
            },
            key.field);
    }
}

} // namespace tintorello
