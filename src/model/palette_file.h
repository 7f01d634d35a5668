#pragma once
// The sixteen palette slots as files: the program's own ".plt" text (one
// colour per line), GIMP palettes and a CSS block. Plain text in, plain
// bytes out; opening and replacing files is the caller's business.

#include "model/colour.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tintorello {

inline constexpr int kPaletteSlotCount = 16;
// A slot holds the value it was given unchanged; a file may set any 32 bits.
using PaletteSlots = std::array<TColor, kPaletteSlotCount>;

// The slots' colours when nothing was stored, slot 1 first.
extern const PaletteSlots kDesignedPalette;

// The text one slot is written as in a ".plt" file: the first colour
// identifier with the value, else "$" and eight upper-case hex digits.
std::string PaletteSlotText(TColor value);

enum class PaletteFormat { Plt, Gpl, Css };

// The whole file as saving in the format writes it. The GIMP and CSS forms
// carry red, green and blue only, so a value beyond $00FFFFFF loses its
// top byte there. name: the GIMP palette's own name (its first line, without
// control characters, at most 64 bytes; "Tintorello" when empty).
std::string WritePalette(const PaletteSlots &slots, PaletteFormat format, std::string_view name = {});

// A palette file is a few hundred bytes; anything larger than this is not
// read at all.
inline constexpr std::size_t kLargestPaletteFile = 1 << 20;

// "Cannot open file "<path>". <reason>", the path escaped.
std::string CannotOpenFileMessage(std::string_view path, std::string_view reason);
// The reason given for a file larger than kLargestPaletteFile.
inline constexpr std::string_view kPaletteTooLarge = "It is larger than 1 MB, which no palette file is.";
// The reason given for a FIFO, a device or a folder chosen as a palette file.
inline constexpr std::string_view kNotAPaletteFile = "It is not a regular file.";

// How a load ended: with a message when it stopped in lines 1 ... 6 (the
// palette is then not taken as loaded), without one otherwise.
struct PaletteLoadResult {
    std::optional<std::string> error;
    bool taken() const { return !error.has_value(); }
};

// Reads a ".plt" text or a GIMP palette (told apart by the content) onto
// the slots, in slot order: lines 1 ... 6 must all read, and their first
// failure stops the load with its message; from line 7 on the first missing
// or unreadable line quietly ends it. Slots set before a stop keep their
// new values; the rest keep theirs.
PaletteLoadResult ReadPalette(std::string_view fileBytes, PaletteSlots &slots);

} // namespace tintorello
