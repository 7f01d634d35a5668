#pragma once
// Where the settings file lives: beside the executable when that folder can
// be written or already holds the file (a portable copy keeps its settings
// with it); otherwise, for an installed program in a folder it cannot write,
// in the user's configuration folder under the same name.

#include <string>

namespace tintorello {

struct LocationFacts {
    std::string executableFolder;
    bool executableFolderWritable = false;
    bool fileBesideExecutable = false;
    std::string xdgConfigHome; // as in the environment, possibly empty
    std::string home;
    std::string appData; // Windows: %APPDATA%, the user's roaming configuration folder
};

// "<folder>/Tintorello.ini"; else on Windows "%APPDATA%\Tintorello\Tintorello.ini";
// else "$XDG_CONFIG_HOME/Tintorello/Tintorello.ini" ("~/.config" when
// XDG_CONFIG_HOME is unset, empty or not absolute).
std::string SettingsFilePath(const LocationFacts &facts);

} // namespace tintorello
