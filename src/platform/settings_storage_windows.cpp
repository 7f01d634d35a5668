// The settings file on Windows: beside the executable or in %APPDATA%, and
// replaced through a temporary file in the same folder that MoveFileExW puts
// over the old one in one step.

#include "platform/settings_storage.h"

#include "settings/settings_location.h"
#include "settings/settings_table.h"

#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace tintorello::platform {
namespace {

namespace fs = std::filesystem;

std::string Environment(const char *name)
{
    const char *value = std::getenv(name);
    return value ? value : "";
}

// Whether a file can be made in the folder: the only sure test on Windows,
// whose access rules the attributes do not show.
bool FolderTakesFiles(const fs::path &folder)
{
    const fs::path probe = folder / ("Tintorello.probe" + std::to_string(GetCurrentProcessId()));
    const HANDLE handle = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(handle);
    return true;
}

bool WriteFile(const fs::path &path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    return static_cast<bool>(out);
}

} // namespace

std::string ExecutableFolder()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (length == 0)
            return {};
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    const std::u8string folder = fs::path(path).parent_path().u8string();
    return {folder.begin(), folder.end()};
}

std::string LocateSettingsFile(const std::string &executableFolder)
{
    LocationFacts facts;
    facts.executableFolder = executableFolder;
    facts.executableFolderWritable = FolderTakesFiles(fs::u8path(executableFolder));
    std::error_code error;
    facts.fileBesideExecutable = fs::exists(fs::u8path(executableFolder) / kSettingsFileName, error);
    facts.appData = Environment("APPDATA");
    return SettingsFilePath(facts);
}

// A device or a file too large to be a settings file is not the user's
// settings file: it was read as absent and is never replaced.
static bool IsSomethingElse(const fs::path &path)
{
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    return fs::exists(status) && (!fs::is_regular_file(status) || fs::file_size(path, error) > kLargestSettingsFile);
}

bool IsWriteProtected(const std::string &path)
{
    const DWORD attributes = GetFileAttributesW(fs::u8path(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

bool ReplaceWholeFile(const std::string &pathText, std::string_view bytes, const std::function<void()> &beforeRename)
{
    const fs::path path = fs::u8path(pathText);
    if (IsWriteProtected(pathText) || IsSomethingElse(path))
        return false;
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    fs::path temporary = path;
    temporary += ".tmp" + std::to_string(GetCurrentProcessId());
    if (!WriteFile(temporary, bytes)) {
        fs::remove(temporary, error);
        // A folder that takes no new file may still let the file itself be written.
        return fs::is_regular_file(path, error) && WriteFile(path, bytes);
    }
    if (beforeRename)
        beforeRename();
    if (!MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        fs::remove(temporary, error);
        return false;
    }
    return true;
}

} // namespace tintorello::platform
