#pragma once
// What the palette subsystem keeps between runs, in one place for the
// settings file: the slots, the palette name, and the named colour list's
// sort key and "HTML only" choice.

#include "model/catalogue.h"
#include "model/palette_file.h"

#include <QString>

namespace tintorello {

struct PaletteSettings {
    PaletteSlots slotColors = kDesignedPalette;
    // Empty when the palette was changed after its last load or save, so it
    // comes back nameless: the file no longer holds these colours.
    QString name;
    int sortKey = static_cast<int>(SortKey::Name);
    bool htmlOnly = false;
};

} // namespace tintorello
