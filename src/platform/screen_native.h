#pragma once
// The system's side of reading the screen (screen_x11.cpp, screen_windows.cpp).

#include "platform/screen.h"

namespace tintorello::platform {

// Live access where this system offers it; nothing where it does not (a
// platform other than X11 on Linux), and the desktop portal is tried next.
std::unique_ptr<ScreenReader> openNativeScreen();

// The rectangle of physical pixels, read through Qt's screen grab; parts off
// every screen are black.
QImage capturePhysical(const QRect &area);

} // namespace tintorello::platform
