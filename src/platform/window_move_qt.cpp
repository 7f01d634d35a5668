// Window systems other than X11: Qt's own move, which follows the button
// the system reports.

#include "platform/window_move.h"

#include <QWindow>

namespace tintorello::platform {

bool startWindowManagerMove(QWindow *window, Qt::MouseButton, QPointF)
{
    return window->startSystemMove();
}

void cancelWindowManagerMove(QWindow *) {}

} // namespace tintorello::platform
