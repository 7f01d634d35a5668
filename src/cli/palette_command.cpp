// The "palette" sub-command of tintorello-cli: reads a palette file onto the
// designed slots as the program's load does, then prints the slots or the
// bytes that saving them in a format would write.

#include "cli/args.h"
#include "model/palette_file.h"
#include "model/quoted_text.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>

namespace tintorello::cli {
namespace {

constexpr std::array<OptionSpec, 1> kPaletteOptions = {{{"--to", true}}};
// Indexed by PaletteFormat.
constexpr std::array<std::string_view, 3> kFormatNames = {"plt", "gpl", "css"};

// The file's bytes, or a message on err. A folder, a device that never ends
// and a huge file are refused without reading more than a palette's limit.
std::optional<std::string> readFile(const std::string &path, std::ostream &err)
{
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        err << CannotOpenFileMessage(path, "It is a folder.") << '\n';
        return std::nullopt;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        err << CannotOpenFileMessage(path, std::strerror(errno)) << '\n';
        return std::nullopt;
    }
    std::string bytes(kLargestPaletteFile + 1, '\0');
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (file.bad()) {
        err << CannotOpenFileMessage(path, std::strerror(errno)) << '\n';
        return std::nullopt;
    }
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    if (bytes.size() > kLargestPaletteFile) {
        err << CannotOpenFileMessage(path, kPaletteTooLarge) << '\n';
        return std::nullopt;
    }
    return bytes;
}

// "#RRGGBB", or for a value that is no plain colour the text a ".plt" file keeps it as.
std::string slotLine(TColor value)
{
    return value > 0x00FFFFFF ? PaletteSlotText(value) : formatColourArgument(value);
}

} // namespace

int runPalette(Args args, std::ostream &out, std::ostream &err)
{
    const auto scanned = scanCommand("palette", args, kPaletteOptions, 1);
    if (!scanned)
        return usageError(err, scanned.error());
    std::optional<PaletteFormat> format;
    if (const auto name = scanned->value("--to")) {
        const auto found = std::ranges::find(kFormatNames, *name);
        if (found == kFormatNames.end())
            return usageError(err, "unknown palette format '" + QuoteShort(*name) + "'; give plt, gpl or css");
        format = static_cast<PaletteFormat>(found - kFormatNames.begin());
    }
    const auto bytes = readFile(scanned->positional.front(), err);
    if (!bytes)
        return 1;
    PaletteSlots slots = kDesignedPalette;
    const PaletteLoadResult loaded = ReadPalette(*bytes, slots);
    if (!loaded.taken()) {
        err << *loaded.error << '\n';
        return 1;
    }
    if (format) {
        out << WritePalette(slots, *format);
        return 0;
    }
    for (const TColor value : slots)
        out << slotLine(value) << '\n';
    return 0;
}

} // namespace tintorello::cli
