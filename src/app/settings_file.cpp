/*
 * Keeps the file's bytes as last read or written, so writeToDisk can skip an unchanged image; the
 * destructor writes any change back.
 */
#include "app/settings_file.h"

#include "platform/settings_storage.h"

namespace tintorello {

SettingsFile::SettingsFile(std::string path)
    : filePath(std::move(path)), bytesOnDisk(platform::ReadWholeFile(filePath).value_or(std::string())),
      memory(IniFile::Parse(bytesOnDisk))
{
}

SettingsFile::~SettingsFile()
{
    writeToDisk();
}

void SettingsFile::writeToDisk()
{
    std::string bytes = memory.Serialise();
    if (bytes == bytesOnDisk)
        return;
    // bytesOnDisk changes only on success, so the next call retries a failed write.
    if (platform::ReplaceWholeFile(filePath, bytes))
        bytesOnDisk = std::move(bytes);
}

} // namespace tintorello
