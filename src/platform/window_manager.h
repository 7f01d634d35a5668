#pragma once
// What the window manager does to a top-level window: the interactive move,
// started for a given mouse button, and the frame it draws around it. Part of
// window_frame.cpp's implementation; one source per window system.

#include <QMargins>
#include <QPointF>
#include <Qt>
#include <optional>

class QWindow;

namespace tintorello::platform {

// Asks the window manager to move the window with the pointer until
// `button` is released, from the press at pressInWindow (the window's
// logical coordinates). False when it cannot.
bool startWindowManagerMove(QWindow *window, Qt::MouseButton button, QPointF pressInWindow);

// Ends a move that the window manager may not have taken up yet.
void cancelWindowManagerMove(QWindow *window);

// The frame's width on each side, in logical pixels, as the window manager
// says at this moment; none when it does not say.
std::optional<QMargins> windowManagerFrame(const QWindow *window);

} // namespace tintorello::platform
