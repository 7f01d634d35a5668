#pragma once
// Where the settings file lives: for a program installed under a prefix (a
// package), in the user's configuration folder, never in a system folder;
// for a portable copy (a build tree, the Windows zip), beside the executable
// when that folder can be written or already holds the file; otherwise in
// the user's configuration folder under the same name.

#include <string>

namespace tintorello {

struct LocationFacts {
    std::string executableFolder;
    bool installed = false; // the executable lies in a prefix's bin folder beside its share folder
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
