/*
 * Reads a whole file through POSIX calls: it opens without blocking, checks the open descriptor
 * with fstat to be a regular file within the limit, then reads it in 16 KiB pieces until end of
 * file.
 */
#include "platform/regular_file.h"

#include "platform/unique_fd.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tintorello::platform {

FileContents ReadRegularFile(const std::string &path, std::size_t largest)
{
    FileContents contents;
    // Without O_NONBLOCK, opening a FIFO waits for a writer.
    const UniqueFd file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!file.valid()) {
        contents.refusal = ReadRefusal::CannotOpen;
        contents.reason = std::strerror(errno);
        return contents;
    }
    struct stat status {};
    // fstat looks at the descriptor already open, so the file judged is the one read; a failed
    // fstat also counts as not regular.
    if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        contents.refusal = ReadRefusal::NotRegular;
        return contents;
    }
    if (static_cast<std::size_t>(status.st_size) > largest) {
        contents.refusal = ReadRefusal::TooLarge;
        return contents;
    }
    // The size may change while the file is read: the limit is checked again.
    char buffer[16384];
    // The loop ends once more than largest bytes have come; at exactly largest it reads once more
    // to see end of file, so with largest 10, a 10-byte file is returned and an 11-byte one is
    // refused.
    while (contents.bytes.size() <= largest) {
        const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
        if (got == 0)
            return contents;
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            contents.refusal = ReadRefusal::ReadFailed;
            contents.reason = std::strerror(errno);
            contents.bytes.clear();
            return contents;
        }
        contents.bytes.append(buffer, static_cast<std::size_t>(got));
    }
    contents.refusal = ReadRefusal::TooLarge;
    contents.bytes.clear();
    return contents;
}

} // namespace tintorello::platform
