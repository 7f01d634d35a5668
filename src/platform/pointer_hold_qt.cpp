// The hold through Qt's grabs: on X11 an active pointer and keyboard grab of
// the window, so every press and key reaches it.

#include "platform/pointer_hold.h"

#include <QWindow>

namespace tintorello::platform {

bool PointerHold::hold(QWindow *window)
{
    if (holder)
        return true;
    if (!window->setMouseGrabEnabled(true))
        return false;
    if (!window->setKeyboardGrabEnabled(true)) {
        window->setMouseGrabEnabled(false);
        return false;
    }
    holder = window;
    return true;
}

void PointerHold::release()
{
    if (!holder)
        return;
    holder->setKeyboardGrabEnabled(false);
    holder->setMouseGrabEnabled(false);
    holder = nullptr;
}

} // namespace tintorello::platform
