#pragma once
// Whether the desktop is a Wayland compositor, whatever platform Qt runs
// on. An X11 client there (through Xwayland) sees only other X11 clients:
// their windows on the root window, their keys in its grabs.

#include <QtGlobal>

namespace tintorello::platform {

inline bool waylandSession()
{
    return qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

} // namespace tintorello::platform
