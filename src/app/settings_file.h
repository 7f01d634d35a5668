#pragma once
// The settings file's memory image: read whole as the program starts, read
// and changed in memory during the run, written back whole as the program
// ends (when this object is destroyed).

#include "settings/ini_file.h"

#include <string>

namespace tintorello {

class SettingsFile {
public:
    // Reads the file; an absent or unreadable one gives an empty image.
    explicit SettingsFile(std::string path);
    ~SettingsFile();
    SettingsFile(const SettingsFile &) = delete;
    SettingsFile &operator=(const SettingsFile &) = delete;

    IniFile &image() { return memory; }
    const std::string &path() const { return filePath; }

    // Writes the image if it differs from what is on disk. A write-protected
    // file or a failed write loses this run's changes, silently.
    void writeToDisk();

private:
    std::string filePath;
    std::string bytesOnDisk;
    IniFile memory;
};

} // namespace tintorello
