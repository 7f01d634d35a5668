#include "platform/settings_storage.h"

#include "settings/settings_location.h"
#include "settings/settings_table.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <optional>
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

std::string TemporaryPrefix(const std::string &path)
{
    return path + ".tmp";
}

// A new file beside the target that no one else is using; the usual
// permissions less the umask, as any new file gets. Named
// "<file>.tmp<pid>-<attempt>", so that a later save knows whose it was.
int CreateTemporaryBeside(const std::string &path, std::string &temporaryPath)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporaryPath = TemporaryPrefix(path) + std::to_string(::getpid()) + "-" + std::to_string(attempt);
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

// The process that made a temporary file of ours, from its name.
std::optional<pid_t> TemporaryOwner(const std::string &name, const std::string &prefix)
{
    if (!name.starts_with(prefix))
        return std::nullopt;
    const std::string rest = name.substr(prefix.size());
    const auto dash = rest.find('-');
    const auto isNumber = [](std::string_view text) {
        return !text.empty() && text.size() < 10 && text.find_first_not_of("0123456789") == std::string_view::npos;
    };
    if (dash == std::string::npos || !isNumber(rest.substr(0, dash)) || !isNumber(rest.substr(dash + 1)))
        return std::nullopt;
    return static_cast<pid_t>(std::stol(rest.substr(0, dash)));
}

// Temporary files left by a save that was killed before its rename: those
// of processes that have ended. A copy still running may be writing its own.
void RemoveStaleTemporaries(const std::string &path)
{
    const std::filesystem::path file(path);
    const std::string prefix = TemporaryPrefix(file.filename().string());
    std::error_code error;
    for (const auto &entry : std::filesystem::directory_iterator(file.parent_path(), error)) {
        const auto owner = TemporaryOwner(entry.path().filename().string(), prefix);
        if (owner && ::kill(*owner, 0) != 0 && errno == ESRCH)
            std::filesystem::remove(entry.path(), error);
    }
}

// The file a chain of symbolic links ends at (which may not exist yet), so
// that a save replaces that file and the links keep pointing at it.
std::string FileBehindLinks(std::string path)
{
    std::error_code error;
    for (int hop = 0; hop < 40 && std::filesystem::is_symlink(path, error); ++hop) {
        const std::filesystem::path target = std::filesystem::read_symlink(path, error);
        if (error)
            break;
        path = target.is_absolute() ? target.string() : (std::filesystem::path(path).parent_path() / target).string();
    }
    return path;
}

// For a file whose folder we may not write: the bytes over the old ones.
// The space is reserved first, so that a full disk leaves the file as it
// was; only a failure during the write itself can leave it damaged.
bool WriteInPlace(const std::string &path, std::string_view bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const auto size = static_cast<off_t>(bytes.size());
    const int reserved = size > 0 ? ::posix_fallocate(fd, 0, size) : 0;
    const bool written = (reserved == 0 || reserved == EOPNOTSUPP || reserved == EINVAL) && WriteAll(fd, bytes) &&
                         ::ftruncate(fd, size) == 0 && ::fsync(fd) == 0;
    return ::close(fd) == 0 && written;
}

bool WriteTemporary(int fd, const std::string &path, std::string_view bytes)
{
    TakeOverAttributes(fd, path);
    const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    return ::close(fd) == 0 && written;
}

// A FIFO, a device or a file too large to be a settings file is not the
// user's settings file: it was read as absent and is never replaced (nor,
// through a link, /dev/zero by root).
bool IsSomethingElse(const std::string &path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 &&
           (!S_ISREG(status.st_mode) || static_cast<std::size_t>(status.st_size) > kLargestSettingsFile);
}

} // namespace

std::string ExecutableFolder()
{
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : executable.parent_path().string();
}

std::string LocateSettingsFile(const std::string &executableFolder)
{
    LocationFacts facts;
    facts.executableFolder = executableFolder;
    std::error_code error;
    // The desktop entry an installation puts in <prefix>/share marks one.
    facts.installed = std::filesystem::exists(
        std::filesystem::path(executableFolder) / "../share/applications/tintorello.desktop", error);
    facts.executableFolderWritable = ::access(executableFolder.c_str(), W_OK) == 0;
    facts.fileBesideExecutable =
        std::filesystem::exists(std::filesystem::path(executableFolder) / kSettingsFileName, error);
    facts.xdgConfigHome = Environment("XDG_CONFIG_HOME");
    facts.home = Environment("HOME");
    return SettingsFilePath(facts);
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

bool ReplaceWholeFile(const std::string &linkOrPath, std::string_view bytes, const std::function<void()> &beforeRename)
{
    const std::string path = FileBehindLinks(linkOrPath);
    if (IsWriteProtected(path) || IsSomethingElse(path))
        return false;
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    RemoveStaleTemporaries(path);
    std::string temporaryPath;
    const int fd = CreateTemporaryBeside(path, temporaryPath);
    if (fd < 0)
        return std::filesystem::is_regular_file(path, error) && WriteInPlace(path, bytes);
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
