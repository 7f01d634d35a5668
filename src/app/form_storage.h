#pragma once
// The main window's side of the settings file (its `JvFormStorage1`): the
// extra keys read as the window is created and written as it closes, and
// the window position and stored properties brought back at the first show
// and saved at a permitted close. What each part of the window keeps is
// described once, in the key table (settings/settings_table.h); each part
// stores and restores its own fields (SettingsPart), and this class only
// reads and writes the file around them.

#include "settings/settings_table.h"

class QWidget;

namespace tintorello {

class IniFile;
class TfrmColorPick;

class TFormStorage {
public:
    // image: the settings file's memory image, alive as long as the window.
    TFormStorage(TfrmColorPick &window, IniFile &image);

    // FormCreate: "uppercase", "AlphaMode", "layout", "displaymode",
    // "CheckNewVersion", "showtitle" and "palettename".
    void ReadExtraKeys();
    // Before the first show, while the window does not exist yet: the stored
    // position, if it still fits the screens.
    void PlaceWindow();
    // At the first show: the window centred unless it was placed, and the
    // stored properties. Neither this nor the placement restores anything
    // when "FormVersion" is below 0.
    void Restore();
    // At a permitted close: "FormVersion", and for a window that was shown,
    // its position and the stored properties.
    void Save();
    // As the window closes: the extra keys.
    void FormClose();
    // At destruction: saves once more if nothing was saved since the restore.
    void SaveIfUnsaved();
    // Another copy's window is (most likely) where this one would go: the
    // first show places this one a step aside.
    void placeBesideAnotherWindow() { besideAnother = true; }

private:
    Settings Gather() const;
    void centreOnScreen();
    void stepAside();

    TfrmColorPick &window;
    IniFile &image;
    bool placedFromFile = false;
    bool shown = false;
    bool savedSinceRestore = false;
    bool besideAnother = false;
};

} // namespace tintorello
