#pragma once
// Small drawn icons for the tool buttons, sharp at any device pixel ratio.

#include <QIcon>

namespace tintorello::platform {

QIcon undoIcon();
QIcon redoIcon();
QIcon settingsIcon();
QIcon closeIcon();

} // namespace tintorello::platform
