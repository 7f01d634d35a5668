#pragma once
// The window manager's interactive move, started for a given mouse button.
// Part of window_frame.cpp's implementation; one source per window system.

#include <QPointF>
#include <Qt>

class QWindow;

namespace tintorello::platform {

// Asks the window manager to move the window with the pointer until
// `button` is released, from the press at pressInWindow (the window's
// logical coordinates). False when it cannot.
bool startWindowManagerMove(QWindow *window, Qt::MouseButton button, QPointF pressInWindow);

// Ends a move that the window manager may not have taken up yet.
void cancelWindowManagerMove(QWindow *window);

} // namespace tintorello::platform
