// The key table: what a read takes, keeps or falls back to, and that every
// value comes back as it was written.

#include "settings/setting_values.h"
#include "settings/settings_location.h"
#include "settings/settings_table.h"
#include "settings/window_placement.h"

#include <gtest/gtest.h>

namespace tintorello {
namespace {

// A value in every member, none equal to a default or to a neighbour's.
Settings Distinctive()
{
    // Slot i gets RGB(i, 2i, 255 - i), e.g. slot 3 is (3, 6, 252), so no two slots are equal.
    Settings s;
    for (int i = 0; i < kPaletteSlotCount; ++i)
        s.slotColors[static_cast<std::size_t>(i)] = RGBToColor(i, 2 * i, 255 - i);
    // Slot 4 takes the value WriteColour writes as "clGreen", so the round trip also covers the
    // named form.
    s.slotColors[4] = RGBToColor(0, 128, 0); // stored by name
    s.rectangle = s.average3 = s.useText = s.stayInTray = s.htmlOnly = true;
    s.sortTag = 5;
    s.notation = 14;
    s.font = {134, RGBToColor(255, 255, 255), -20, "Noto Serif", 900, 2, 15, 4, true, true, false, true};
    s.caption = "色 = colour";
    // 16711681 has no colour name, so this member goes through the decimal form.
    s.color = 16711681;
    s.zoomIndex = 19;
    s.autoCopy = true;
    s.palettename = "warm.plt";
    s.showtitle = s.uppercase = s.checkNewVersion = false;
    s.alphaMode = true;
    s.layout = 0;
    s.displaymode = 3;
    // A zero entry sits between two other colours, so both order and a zero value must survive the
    // round trip.
    s.pickHistory = {RGBToColor(255, 0, 0), 0, RGBToColor(1, 2, 3)};
    return s;
}

// Each owner writes only its own keys, so both writes are needed for a full file; both reads go
// through Serialise and Parse as a save and a load would.
TEST(SettingsTable, EveryValueComesBackAsItWasWritten)
{
    IniFile file;
    WriteSettings(file, Owner::FormStorage, Distinctive());
    WriteSettings(file, Owner::FormClose, Distinctive());
    Settings read;
    // read starts from default values, so matching Distinctive afterwards means every member was
    // written by one owner and read back by the same one.
    ReadSettings(IniFile::Parse(file.Serialise()), Owner::FormStorage, read);
    ReadSettings(IniFile::Parse(file.Serialise()), Owner::FormClose, read);
    EXPECT_EQ(read, Distinctive());
}

TEST(SettingsTable, KeysOfOneOwnerOnlyAreReadAndWritten)
{
    IniFile file;
    WriteSettings(file, Owner::FormClose, Distinctive());
    // FormClose writes displaymode but neither pnlColor_Color nor the separate pnlColor_Font
    // section.
    EXPECT_TRUE(file.Value("Tintorello", "displaymode"));
    EXPECT_FALSE(file.Value("Tintorello", "pnlColor_Color"));
    EXPECT_FALSE(file.Value("pnlColor_Font", "Name"));

    Settings read = Distinctive();
    // Missing stored properties keep the values already held instead of taking defaults, unlike
    // the extra keys in the next test.
    ReadSettings(IniFile(), Owner::FormStorage, read);
    EXPECT_EQ(read, Distinctive()) << "a file without stored properties changes none";
}

TEST(SettingsTable, ExtraKeysMissingOrUnconvertibleTakeTheirDefaults)
{
    // uppercase and layout fail to convert, AlphaMode=0 converts to false, displaymode converts,
    // and the other extra keys are absent.
    const IniFile file = IniFile::Parse("[Tintorello]\r\nuppercase=perhaps\r\nlayout=large\r\nAlphaMode=0\r\n"
                                        "displaymode=3\r\n");
    Settings read = Distinctive();
    ReadSettings(file, Owner::FormClose, read);
    // The failed "perhaps" gives the default true, replacing the false from Distinctive.
    EXPECT_TRUE(read.uppercase);
    // "large" is no integer, so layout takes 2 rather than keeping Distinctive's 0.
    EXPECT_EQ(read.layout, 2);
    EXPECT_FALSE(read.alphaMode);
    EXPECT_EQ(read.displaymode, 3);
    // Absent showtitle and CheckNewVersion return to true, and absent palettename to the empty
    // string.
    EXPECT_TRUE(read.showtitle);
    EXPECT_TRUE(read.checkNewVersion);
    EXPECT_EQ(read.palettename, "");
}

TEST(SettingsTable, StoredPropertiesThatDoNotConvertKeepTheirValue)
{
    // clNothing, sometimes, 2x and fpWide do not convert; clRed for mempan2 and Size=11 in the
    // font section do.
    const IniFile file = IniFile::Parse("[Tintorello]\r\nmempan1_Color=clNothing\r\nmempan2_Color=clRed\r\n"
                                        "UseText_Checked=sometimes\r\ncbxZoom_ItemIndex=2x\r\n"
                                        "[pnlColor_Font]\r\nPitch=fpWide\r\nSize=11\r\n");
    Settings read = Distinctive();
    ReadSettings(file, Owner::FormStorage, read);
    Settings expected = Distinctive();
    // Only the two keys that converted change expected: mempan2_Color sets slotColors[1] and Size
    // sets font.size.
    expected.slotColors[1] = RGBToColor(255, 0, 0);
    expected.font.size = 11;
    EXPECT_EQ(read, expected);
}

TEST(SettingsTable, ListsTheStoredPropertiesAndExtraKeysInFileOrder)
{
    std::vector<std::string_view> stored, extra;
    // SettingKeys comes in file order, and splitting by owner keeps each group's order.
    for (const SettingKey &key : SettingKeys())
        (key.owner == Owner::FormStorage ? stored : extra).push_back(key.key);
    // 33 stored properties, the first being mempan3_Color rather than mempan1_Color.
    EXPECT_EQ(stored.size(), 33u);
    EXPECT_EQ(stored.front(), "mempan3_Color");
    EXPECT_EQ(stored.back(), "AutoColorCopyafterGrab1_Checked");
    const std::vector<std::string_view> extraOrder{"palettename", "showtitle",       "uppercase",
                                                   "AlphaMode",   "CheckNewVersion", "layout",
                                                   "displaymode", "PickKey",         "PickHistory"};
    // The extra keys must come in exactly this order, with PickKey and PickHistory last.
    EXPECT_EQ(extra, extraOrder);
}

// The history has a section of its own, which older files lack: such a file
// reads as an empty history, and an empty history adds no section.
TEST(SettingsTable, ThePickHistoryKeepsItsOwnSectionOnlyWhenItHoldsColours)
{
    Settings read = Distinctive();
    // A file without a [PickHistory] section empties the history Distinctive held; the history
    // keeps nothing from before the read.
    ReadSettings(IniFile::Parse("[Tintorello]\r\nlayout=1\r\n"), Owner::FormClose, read);
    EXPECT_TRUE(read.pickHistory.empty()) << "a file without the section";

    // Color0 is red, Color1 does not convert, Color3 is 255 * 65536 = 16711680, blue by the layout
    // shown for 16711681, Color2 repeats red and Color16 lies past Color15.
    ReadSettings(IniFile::Parse("[PickHistory]\r\nColor0=clRed\r\nColor1=green\r\nColor3=16711680\r\n"
                                "Color2=clRed\r\nColor16=1\r\n"),
                 Owner::FormClose, read);
    EXPECT_EQ(read.pickHistory, (std::vector<TColor>{RGBToColor(255, 0, 0), RGBToColor(0, 0, 255)}))
        << "an entry that does not convert, a repeat and a key past Color15 are left out";

    Settings none = Distinctive();
    none.pickHistory.clear();
    IniFile file;
    WriteSettings(file, Owner::FormClose, none);
    // An empty history writes no section at all, not even its header.
    EXPECT_EQ(file.Serialise().find("PickHistory"), std::string::npos);

    WriteSettings(file, Owner::FormClose, Distinctive());
    // Color2 is the third entry RGBToColor(1, 2, 3): 3 * 65536 + 2 * 256 + 1 = 197121, written in
    // decimal as no name has that value.
    EXPECT_EQ(file.Value("PickHistory", "Color2"), "197121");
    WriteSettings(file, Owner::FormClose, none);
    // Writing an empty history into a file that held one removes the old Color entries, so they
    // cannot be read back later.
    EXPECT_FALSE(file.Value("PickHistory", "Color0")) << "cleared";
}

// --- placement ---------------------------------------------------------------

ScreenFacts OneScreen()
{
    // One 1920x1080 desktop at 96 pixels per inch, with a single monitor rectangle covering it.
    return {1920, 1080, 96, {{0, 0, 1920, 1080}}};
}

TEST(WindowPlacement, FormVersionBelowZeroStopsTheRestore)
{
    // A missing FormVersion or one that does not convert allows the restore; only a value below
    // zero stops it.
    EXPECT_TRUE(RestoreAllowed(IniFile()));
    EXPECT_TRUE(RestoreAllowed(IniFile::Parse("[Tintorello]\nFormVersion=0\n")));
    EXPECT_TRUE(RestoreAllowed(IniFile::Parse("[Tintorello]\nFormVersion=zero\n")));
    EXPECT_FALSE(RestoreAllowed(IniFile::Parse("[Tintorello]\nFormVersion=-1\n")));
}

TEST(WindowPlacement, WritesBothKeysOfEachPositionWithAndWithoutTheDesktopSize)
{
    IniFile file;
    WriteFormVersion(file);
    // FormVersion comes first, then Flags, PixelsPerInch from the screen facts, and each position
    // twice: under a key carrying the desktop size and under the plain key; the section ends with
    // a blank line.
    WritePlacement(file, {0, {-1, -1, -1, -1}, {100, 50, 600, 350}}, OneScreen());
    EXPECT_EQ(file.Serialise(), "[Tintorello]\r\nFormVersion=0\r\nFlags=0\r\nPixelsPerInch=96\r\n"
                                "MinMaxPos(1920x1080)=-1,-1,-1,-1\r\nMinMaxPos=-1,-1,-1,-1\r\n"
                                "NormPos(1920x1080)=100,50,600,350\r\nNormPos=100,50,600,350\r\n\r\n");
}

TEST(WindowPlacement, AStoredPositionIsUsedOnlyWhereItStillFits)
{
    // current is where the window stands now; a field of the stored position that does not convert
    // is taken from it.
    const ScreenPoint current{7, 9};
    // A position is used only when the rectangle is not empty (right above left), its corners lie
    // on monitors and it was saved at the current pixels per inch; the key for this desktop size
    // wins over the plain key, and a key for another size is ignored. 1700..2200 spans two
    // monitors yet still counts, and "x" in NormPos gives current.x, 7.
    const struct {
        const char *what;
        const char *keys;
        ScreenFacts screens;
        std::optional<ScreenPoint> position;
    } cases[] = {
        {"no keys", "", OneScreen(), std::nullopt},
        {"plain key", "PixelsPerInch=96\nNormPos=100,50,600,350", OneScreen(), ScreenPoint{100, 50}},
        {"no pixels per inch: the current one", "NormPos=100,50,600,350", OneScreen(), ScreenPoint{100, 50}},
        {"the key for this desktop size wins",
         "NormPos(1920x1080)=200,60,700,360\nNormPos=100,50,600,350\nNormPos(800x600)=1,1,2,2", OneScreen(),
         ScreenPoint{200, 60}},
        {"saved at another DPI", "PixelsPerInch=144\nNormPos=100,50,600,350", OneScreen(), std::nullopt},
        {"empty rectangle", "NormPos=100,50,100,350", OneScreen(), std::nullopt},
        {"bottom-right corner off the screen", "NormPos=1500,50,1921,350", OneScreen(), std::nullopt},
        {"on a monitor no longer there", "NormPos=2000,50,2500,350", OneScreen(), std::nullopt},
        {"across two monitors",
         "NormPos=1700,50,2200,350",
         {3840, 1080, 96, {{0, 0, 1920, 1080}, {1920, 0, 3840, 1080}}},
         ScreenPoint{1700, 50}},
        {"a field that is not a number keeps the current one", "NormPos=x,50,600,350", OneScreen(), ScreenPoint{7, 50}},
        {"MinMaxPos alone is found, but gives no position", "MinMaxPos=-1,-1,-1,-1", OneScreen(), std::nullopt},
    };
    for (const auto &c : cases) {
        const IniFile file = IniFile::Parse(std::string("[Tintorello]\n") + c.keys);
        // Only the top-left corner of the stored rectangle comes back as the position.
        EXPECT_EQ(StoredPosition(file, c.screens, current), c.position) << c.what;
    }
}

TEST(SettingsLocation, BesideAPortableExecutableElseInTheUsersConfigurationFolder)
{
    // A copy that is not installed uses its own folder when that folder is writable or a file lies
    // beside it; an installed one never does, even when root may write there. Otherwise the path
    // is under XDG_CONFIG_HOME, or HOME/.config when that is empty or relative, or APPDATA when
    // both are empty. The portable path joins with "/" even after a backslash folder, while the
    // APPDATA path uses backslashes.
    const struct {
        const char *what;
        LocationFacts facts; // folder, installed, writable, file beside, XDG_CONFIG_HOME, HOME, APPDATA
        const char *path;
    } cases[] = {
        {"writable folder", {"/opt/t", false, true, false, "/x", "/home/u", ""}, "/opt/t/Tintorello.ini"},
        {"portable copy on a read-only folder",
         {"/opt/t", false, false, true, "/x", "/home/u", ""},
         "/opt/t/Tintorello.ini"},
        {"installed",
         {"/usr/bin", true, false, false, "/x/config", "/home/u", ""},
         "/x/config/Tintorello/Tintorello.ini"},
        {"installed, run by root, who may write /usr/bin",
         {"/usr/bin", true, true, false, "", "/root", ""},
         "/root/.config/Tintorello/Tintorello.ini"},
        {"installed, a file left beside it",
         {"/usr/bin", true, false, true, "/x", "/home/u", ""},
         "/x/Tintorello/Tintorello.ini"},
        {"a read-only folder",
         {"/usr/bin", false, false, false, "/x/config", "/home/u", ""},
         "/x/config/Tintorello/Tintorello.ini"},
        {"XDG_CONFIG_HOME unset",
         {"/usr/bin", true, false, false, "", "/home/u", ""},
         "/home/u/.config/Tintorello/Tintorello.ini"},
        {"XDG_CONFIG_HOME relative",
         {"/usr/bin", true, false, false, "cfg", "/home/u", ""},
         "/home/u/.config/Tintorello/Tintorello.ini"},
        {"Windows, installed",
         {"C:\\Program Files\\Tintorello", false, false, false, "", "", "C:\\Users\\u\\AppData\\Roaming"},
         "C:\\Users\\u\\AppData\\Roaming\\Tintorello\\Tintorello.ini"},
        {"Windows, portable",
         {"D:\\Tools", false, true, false, "", "", "C:\\Users\\u\\AppData\\Roaming"},
         "D:\\Tools/Tintorello.ini"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SettingsFilePath(c.facts), c.path) << c.what;
}

} // namespace
} // namespace tintorello
