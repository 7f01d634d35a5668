#include "platform/icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

namespace tintorello::platform {
namespace {

constexpr int kSize = 16;

// Draws at 1x and 2x so the icon stays crisp on high-density screens.
QIcon drawnIcon(const std::function<void(QPainter &)> &draw)
{
    QIcon icon;
    for (int ratio : {1, 2}) {
        QPixmap pixmap(kSize * ratio, kSize * ratio);
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(40, 40, 40), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        draw(painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

// A curved arrow; mirrored for redo.
void drawTurnArrow(QPainter &p, bool mirrored)
{
    if (mirrored) {
        p.translate(kSize, 0);
        p.scale(-1, 1);
    }
    QPainterPath arc;
    arc.moveTo(4, 6);
    arc.lineTo(10, 6);
    arc.cubicTo(14, 6, 14, 13, 10, 13);
    arc.lineTo(6, 13);
    p.drawPath(arc);
    p.drawPolyline(QPolygonF({QPointF(7, 3), QPointF(4, 6), QPointF(7, 9)}));
}

} // namespace

QIcon undoIcon()
{
    return drawnIcon([](QPainter &p) { drawTurnArrow(p, false); });
}

QIcon redoIcon()
{
    return drawnIcon([](QPainter &p) { drawTurnArrow(p, true); });
}

QIcon settingsIcon()
{
    return drawnIcon([](QPainter &p) {
        p.drawEllipse(QPointF(8, 8), 4.5, 4.5);
        p.drawEllipse(QPointF(8, 8), 1.5, 1.5);
        for (int i = 0; i < 8; ++i) {
            p.save();
            p.translate(8, 8);
            p.rotate(45.0 * i);
            p.drawLine(QPointF(0, -4.5), QPointF(0, -7));
            p.restore();
        }
    });
}

QIcon closeIcon()
{
    return drawnIcon([](QPainter &p) {
        p.drawLine(QPointF(4, 4), QPointF(12, 12));
        p.drawLine(QPointF(12, 4), QPointF(4, 12));
    });
}

} // namespace tintorello::platform
