// Window systems other than X11: Qt's own move, which follows the button
// the system reports, and Qt's own frame margins.

#include "platform/window_manager.h"

#include <QWindow>

namespace tintorello::platform {

bool startWindowManagerMove(QWindow *window, Qt::MouseButton, QPointF)
{
    return window->startSystemMove();
}

void cancelWindowManagerMove(QWindow *) {}

std::optional<QMargins> windowManagerFrame(const QWindow *)
{
    return std::nullopt;
}

} // namespace tintorello::platform
