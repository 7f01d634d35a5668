#pragma once
// The window manager's frame around a top-level window: its caption, and
// the move the user makes by dragging.

#include <QPointF>
#include <QRect>
#include <Qt>

class QWidget;

namespace tintorello::platform {

// Shows or removes the caption and frame. The frame's top-left corner stays
// where it is, so the window neither jumps nor changes its client size: the
// outer height changes by the caption's height. A window on screen is shown
// again at once (changing the frame re-creates its native window).
void setCaptionShown(QWidget *window, bool shown);
bool captionShown(const QWidget *window);

// The window's outer rectangle, frame included, as the window manager has
// it now (the toolkit's own figure can lag behind the frame's arrival).
QRect frameGeometry(const QWidget *window);

// Hands the pointer to the window manager, which moves the window until the
// pressed button is released. False when the window manager cannot do it.
bool startWindowMove(QWidget *window, Qt::MouseButton button, QPointF pressInWindow);

} // namespace tintorello::platform
