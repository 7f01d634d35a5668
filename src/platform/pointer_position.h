#pragma once
// Where a mouse event really happened. Qt hands a widget its position
// rounded to whole logical pixels (it maps the window's position, rounded,
// into the widget), so at a device pixel ratio of 2 every odd device pixel
// comes as the even one after it. The position in the window keeps the
// fraction; added back, it gives the exact position in the widget.

#include <QMouseEvent>
#include <QPointF>
#include <cmath>

namespace tintorello::platform {

inline QPointF lostFraction(const QMouseEvent &event)
{
    const QPointF scene = event.scenePosition();
    return scene - QPointF(scene.toPoint());
}

// In the widget's logical coordinates.
inline QPointF exactPosition(const QMouseEvent &event)
{
    return event.position() + lostFraction(event);
}

// On the screen, in logical coordinates (also rounded by Qt).
inline QPointF exactGlobalPosition(const QMouseEvent &event)
{
    return event.globalPosition() + lostFraction(event);
}

// The logical pixel that holds the position: the one whose device pixels it
// lies in (rounding could name the next one).
inline QPoint logicalPixel(QPointF position)
{
    return {static_cast<int>(std::floor(position.x())), static_cast<int>(std::floor(position.y()))};
}

// The device pixel under the pointer, in the widget's device pixels.
inline QPoint devicePixel(const QMouseEvent &event, qreal ratio)
{
    // Positions are whole device pixels divided by the ratio; the allowance
    // keeps the division's rounding from dropping one into the pixel before.
    return logicalPixel(exactPosition(event) * ratio + QPointF(1e-6, 1e-6));
}

} // namespace tintorello::platform
