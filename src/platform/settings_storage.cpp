#include "platform/settings_storage.h"

#include "settings/settings_location.h"
#include "settings/settings_table.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace tintorello::platform {
namespace {

std::string Environment(const char *name)
{
    const char *value = std::getenv(name);
    return value ? value : "";
}

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// A new file beside the target that no one else is using; the usual
// permissions less the umask, as any new file gets.
int CreateTemporaryBeside(const std::string &path, std::string &temporaryPath)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporaryPath = path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
        const int fd = ::open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// The replacement keeps the old file's mode and, where allowed, its owner.
void TakeOverAttributes(int fd, const std::string &path)
{
    struct stat old {};
    if (::stat(path.c_str(), &old) != 0)
        return;
    ::fchmod(fd, old.st_mode & 07777);
    // Only root may hand the file back to its owner; anyone else owns it already.
    [[maybe_unused]] const bool ownerKept = ::fchown(fd, old.st_uid, old.st_gid) == 0;
}

bool WriteTemporary(int fd, const std::string &path, std::string_view bytes)
{
    TakeOverAttributes(fd, path);
    const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    return ::close(fd) == 0 && written;
}

} // namespace

std::string LocateSettingsFile(const std::string &executableFolder)
{
    LocationFacts facts;
    facts.executableFolder = executableFolder;
    facts.executableFolderWritable = ::access(executableFolder.c_str(), W_OK) == 0;
    std::error_code error;
    facts.fileBesideExecutable =
        std::filesystem::exists(std::filesystem::path(executableFolder) / kSettingsFileName, error);
    facts.xdgConfigHome = Environment("XDG_CONFIG_HOME");
    facts.home = Environment("HOME");
    return SettingsFilePath(facts);
}

std::optional<std::string> ReadWholeFile(const std::string &path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::string bytes;
    char buffer[8192];
    ssize_t got = 0;
    while ((got = ::read(fd, buffer, sizeof buffer)) != 0) {
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    if (got < 0)
        return std::nullopt;
    return bytes;
}

bool IsWriteProtected(const std::string &path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return false;
    // The rename would replace a file its folder lets us replace, whatever
    // the file's own permissions say: so they are checked here.
    const bool noWriteBit = (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
    return noWriteBit || ::access(path.c_str(), W_OK) != 0;
}

bool ReplaceWholeFile(const std::string &path, std::string_view bytes, const std::function<void()> &beforeRename)
{
    if (IsWriteProtected(path))
        return false;
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    std::string temporaryPath;
    const int fd = CreateTemporaryBeside(path, temporaryPath);
    if (fd < 0)
        return false;
    if (!WriteTemporary(fd, path, bytes)) {
        ::unlink(temporaryPath.c_str());
        return false;
    }
    if (beforeRename)
        beforeRename();
    if (::rename(temporaryPath.c_str(), path.c_str()) != 0) {
        ::unlink(temporaryPath.c_str());
        return false;
    }
    return true;
}

} // namespace tintorello::platform
