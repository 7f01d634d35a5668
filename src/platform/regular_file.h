#pragma once
// Reading a file whole, for files that anyone may have put in the user's
// way: only a regular file (a link to one is followed) is read, and at most
// a given size. A FIFO, a device, a socket or a folder is refused at once
// without waiting for a writer, and a read never waits on one.

#include <cstddef>
#include <string>

class QString;

namespace tintorello::platform {

enum class ReadRefusal {
    None,       // read: bytes holds the whole file
    CannotOpen, // absent, not ours to read, ...: reason says what the system said
    NotRegular, // a FIFO, a device, a socket or a folder
    TooLarge,   // larger than the limit
    ReadFailed, // the system reported an error while reading: reason says which
};

struct FileContents {
    ReadRefusal refusal = ReadRefusal::None;
    std::string bytes;
    std::string reason; // the system's words, for CannotOpen and ReadFailed
};

// The path in the file system's own bytes (UTF-8 on Windows).
FileContents ReadRegularFile(const std::string &path, std::size_t largest);
// The same for a path as Qt holds it (only in the Qt half of this layer).
FileContents ReadRegularFile(const QString &path, std::size_t largest);

} // namespace tintorello::platform
