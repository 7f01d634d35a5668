#pragma once
// Small drawn icons for the tool buttons, drawn when shown at the device
// pixel ratio of the screen they are on.

#include <QIcon>
#include <functional>

class QPainter;

namespace tintorello::platform {

QIcon undoIcon();
QIcon redoIcon();
QIcon settingsIcon();
QIcon closeIcon();
QIcon openIcon();
QIcon saveIcon();
// The program's own icon in the notification area: a small colour wheel.
QIcon trayIcon();

// An icon drawn by `drawing` on a 16-unit square with the icons' pen.
using Drawing = std::function<void(QPainter &)>;
QIcon drawnIcon(Drawing drawing);

} // namespace tintorello::platform
