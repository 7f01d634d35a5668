// The palette readers: ".plt" text in any encoding and GIMP palettes, as
// the bytes of a file. Whatever loads is written in each format that reads
// back, and must read back as the same slots.

#include "fuzz_support.h"
#include "model/palette_file.h"

using namespace tintorello;
using fuzz::require;

namespace {

// The slots a palette written in the format reads back as, onto slots that
// all differ from what was written.
PaletteSlots ReadBack(const PaletteSlots &slots, PaletteFormat format)
{
    PaletteSlots again;
    for (std::size_t i = 0; i < again.size(); ++i)
        again[i] = ~slots[i];
    require(ReadPalette(WritePalette(slots, format), again).taken(), "a palette the program wrote loads");
    return again;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > kLargestPaletteFile)
        return 0; // never read: the program refuses such files before reading
    PaletteSlots slots = kDesignedPalette;
    const PaletteLoadResult result = ReadPalette(fuzz::asText(data, size), slots);
    if (!result.taken()) {
        require(result.error->size() < 1000, "the message quotes the file short");
        return 0;
    }
    require(ReadBack(slots, PaletteFormat::Plt) == slots, "a palette saved as .plt loads as the same slots");
    PaletteSlots rgbOnly = slots;
    for (TColor &value : rgbOnly)
        value &= 0xFFFFFF;
    require(ReadBack(slots, PaletteFormat::Gpl) == rgbOnly, "a palette saved as .gpl loads as the same colours");
    return 0;
}
