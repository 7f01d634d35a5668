#pragma once
// The settings file on disk: where it is, reading it whole, and replacing it
// whole so that it is never left half written.

#include "platform/regular_file.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace tintorello::platform {

// The folder that holds the running program's executable (UTF-8); empty
// when the system does not say.
std::string ExecutableFolder();

// The settings file of a program whose executable is in the folder: beside
// it when the folder can be written or already holds the file, else in the
// user's configuration folder.
std::string LocateSettingsFile(const std::string &executableFolder);

// Larger than any settings file the program writes, by far.
inline constexpr std::size_t kLargestSettingsFile = 1 << 20;

// The file's bytes; nothing when it is absent or cannot be read, is not a
// regular file (a FIFO, a device) or is larger than kLargestSettingsFile.
inline std::optional<std::string> ReadWholeFile(const std::string &path)
{
    FileContents contents = ReadRegularFile(path, kLargestSettingsFile);
    if (contents.refusal != ReadRefusal::None)
        return std::nullopt;
    return std::move(contents.bytes);
}

// True for an existing file this user may not write: one without any write
// bit (even for root, whom the system would let write it) or one the system
// does not let this user write. Such a file is read but never written.
bool IsWriteProtected(const std::string &path);

// Replaces the file with the bytes, creating its folder if needed: the bytes
// go to a temporary file in the same folder, which is then renamed over the
// file, keeping the old file's permissions. A symbolic link is followed: the
// file it names is replaced. Where the folder cannot take a temporary file
// (it is not ours to write), an existing file is written over in place.
// Temporary files that a killed save left are removed. A write-protected
// file is left alone, and so is anything that ReadWholeFile refuses (a FIFO,
// a device, a file too large). On any failure the old file stays as it was and false
// is returned. beforeRename runs between the two steps; tests interrupt the
// write there.
bool ReplaceWholeFile(const std::string &path, std::string_view bytes, const std::function<void()> &beforeRename = {});

} // namespace tintorello::platform
