/*
 * Reads a whole file through std::filesystem and an ifstream: status follows links, anything but a
 * regular file is refused, the reported size is checked, then a single read asks for up to largest
 * plus one bytes.
 */
#include "platform/regular_file.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace tintorello::platform {

FileContents ReadRegularFile(const std::string &path, std::size_t largest)
{
    FileContents contents;
    const fs::path file = fs::u8path(path);
    std::error_code error;
    const fs::file_status status = fs::status(file, error);
    if (error) {
        contents.refusal = ReadRefusal::CannotOpen;
        contents.reason = error.message();
        return contents;
    }
    if (!fs::is_regular_file(status)) {
        contents.refusal = ReadRefusal::NotRegular;
        return contents;
    }
    // A size that cannot be read is no refusal here; the read below still enforces the limit.
    const std::uintmax_t size = fs::file_size(file, error);
    if (!error && size > largest) {
        contents.refusal = ReadRefusal::TooLarge;
        return contents;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        contents.refusal = ReadRefusal::CannotOpen;
        contents.reason = "The file cannot be opened.";
        return contents;
    }
    // The size may change while the file is read: the limit is checked again.
    contents.bytes.resize(largest + 1);
    // Asking for one byte beyond the limit reveals growth: with largest 10, a read that fills 11
    // bytes means the file grew past it.
    in.read(contents.bytes.data(), static_cast<std::streamsize>(contents.bytes.size()));
    // A short read at end of file sets only eof and fail, so only bad marks an error.
    if (in.bad()) {
        contents = {ReadRefusal::ReadFailed, {}, "The file cannot be read."};
        return contents;
    }
    contents.bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (contents.bytes.size() > largest)
        contents = {ReadRefusal::TooLarge, {}, {}};
    return contents;
}

} // namespace tintorello::platform
