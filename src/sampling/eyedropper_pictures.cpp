#include "sampling/eyedropper_pictures.h"

#include "platform/icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace tintorello {
namespace {

// A dropper lying from its tip at the lower left to its bulb at the upper
// right, on a 16-unit square.
constexpr QPointF kTip(1.5, 14.5);

void drawDropper(QPainter &p)
{
    QPainterPath barrel;
    barrel.moveTo(kTip);
    barrel.lineTo(3.5, 10.5);
    barrel.lineTo(8.5, 5.5);
    barrel.lineTo(10.5, 7.5);
    barrel.lineTo(5.5, 12.5);
    barrel.closeSubpath();
    p.drawPath(barrel);
    p.drawLine(QPointF(7.5, 3.5), QPointF(12.5, 8.5)); // the collar
    p.setBrush(p.pen().color());
    p.drawEllipse(QPointF(12, 4), 2.3, 2.3); // the bulb
}

// A small grid of size × size dots in the lower right corner: the block
// that is averaged.
void drawBlockBadge(QPainter &p, int size)
{
    const qreal step = 5.0 / size;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 40, 40));
    for (int row = 0; row < size; ++row)
        for (int column = 0; column < size; ++column)
            p.drawRect(QRectF(10.5 + column * step, 10.5 + row * step, step * 0.7, step * 0.7));
}

} // namespace

QIcon eyedropperIcon(Averaging mode)
{
    const int block = blockSize(mode);
    return platform::drawnIcon([block](QPainter &p) {
        drawDropper(p);
        if (block > 1)
            drawBlockBadge(p, block);
    });
}

QCursor eyedropperCursor(qreal devicePixelRatio)
{
    constexpr int kSize = 24; // logical pixels; the drawing fills it
    QPixmap pixmap(QSize(kSize, kSize) * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(kSize / 16.0, kSize / 16.0);
        // A light rim keeps the dark dropper visible over dark pixels.
        painter.setPen(QPen(Qt::white, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        drawDropper(painter);
        painter.setPen(QPen(Qt::black, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        drawDropper(painter);
    }
    const QPointF hotSpot = kTip * (kSize / 16.0);
    return QCursor(pixmap, int(hotSpot.x()), int(hotSpot.y()));
}

} // namespace tintorello
