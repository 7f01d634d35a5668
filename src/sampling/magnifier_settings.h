#pragma once
// What the magnifier remembers between runs, in one place: the settings
// code reads it from the magnifier and hands it back at start.

#include "sampling/magnifier_math.h"

namespace tintorello {

struct MagnifierSettings {
    int zoomIndex = 3; // `cbxZoom`'s selection: the zoom factor less one
    Crosshair crosshair = Crosshair::Cross;
    Averaging average = Averaging::OnePixel;
    friend bool operator==(const MagnifierSettings &, const MagnifierSettings &) = default;
};

} // namespace tintorello
