/*
 * Picks the settings file path. A portable copy uses its own folder if that folder is writable or
 * already holds the file; otherwise a non-empty APPDATA is used, then an absolute XDG_CONFIG_HOME,
 * else home plus "/.config".
 */
#include "settings/settings_location.h"

#include "settings/settings_table.h"

namespace tintorello {

std::string SettingsFilePath(const LocationFacts &facts)
{
    const std::string fileName(kSettingsFileName);
    if (!facts.installed && (facts.executableFolderWritable || facts.fileBesideExecutable))
        return facts.executableFolder + "/" + fileName;
    if (!facts.appData.empty())
        return facts.appData + "\\Tintorello\\" + fileName;
    const bool xdgUsable = facts.xdgConfigHome.starts_with('/');
    const std::string configFolder = xdgUsable ? facts.xdgConfigHome : facts.home + "/.config";
    return configFolder + "/Tintorello/" + fileName;
}

} // namespace tintorello
