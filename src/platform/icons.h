#pragma once
// Small drawn icons for the tool buttons, drawn when shown at the device
// pixel ratio of the screen they are on.

#include <QIcon>

namespace tintorello::platform {

QIcon undoIcon();
QIcon redoIcon();
QIcon settingsIcon();
QIcon closeIcon();

} // namespace tintorello::platform
