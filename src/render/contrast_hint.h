#pragma once
// The swatch's hint: the WCAG 2 contrast of the current colour with white,
// with black and with the swatch's text colour, and the AA and AAA verdicts
// for normal and large text. Made when the hint is asked for, so a colour
// change costs nothing for it.

#include "model/colour.h"

#include <QString>

namespace tintorello {

// colour with alpha (0..255) is laid over white and over black as text or
// background would be; the text colour is measured against the colour laid
// over white.
QString ContrastHintText(TColor colour, int alpha, TColor textColour);

} // namespace tintorello
