#pragma once
// The desktop's permission to take the focus. A launcher hands a program it
// starts an activation token in XDG_ACTIVATION_TOKEN; a Wayland compositor
// lets a window take the focus only with such a token. Qt's Wayland plugin
// activates a window with the token it finds there, and then clears it.

#include <QtGlobal>

#include <string>

namespace tintorello::platform {

// The launcher's token of this process; empty when none.
inline std::string launcherActivationToken()
{
    return qEnvironmentVariable("XDG_ACTIVATION_TOKEN").toStdString();
}

// A later copy's token, for this process's next activation of a window.
inline void presentActivationToken(const std::string &token)
{
    if (!token.empty())
        qputenv("XDG_ACTIVATION_TOKEN", QByteArray::fromStdString(token));
}

} // namespace tintorello::platform
