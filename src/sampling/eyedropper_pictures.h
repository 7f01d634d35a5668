#pragma once
// The eyedropper's pictures: one button picture per sampling mode
// ("eyedrop", "eyedrop3", "eyedrop5") and the pointer shown while grabbing.

#include "sampling/magnifier_math.h"

#include <QCursor>
#include <QIcon>

namespace tintorello {

QIcon eyedropperIcon(Averaging mode);
// Drawn for the device pixel ratio of the screen it is shown on; the hot
// spot is the dropper's tip.
QCursor eyedropperCursor(qreal devicePixelRatio);

} // namespace tintorello
