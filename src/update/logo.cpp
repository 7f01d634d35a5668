#include "update/logo.h"

#include "platform/icons.h"

#include <QPainter>
#include <QPainterPath>

namespace tintorello::update {
namespace {

// On the icons' 16-unit square.
void drawLogo(QPainter &p)
{
    constexpr QPointF kCentre(8, 8);
    constexpr qreal kRing = 7.5;
    constexpr int kSegments = 6;
    constexpr int kSixteenthsPerTurn = 360 * 16;
    const QRectF ring(kCentre.x() - kRing, kCentre.y() - kRing, 2 * kRing, 2 * kRing);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < kSegments; ++i) {
        p.setBrush(QColor::fromHsv(i * 360 / kSegments, 220, 240));
        p.drawPie(ring, 90 * 16 + i * kSixteenthsPerTurn / kSegments, kSixteenthsPerTurn / kSegments);
    }
    // A drop: a circle with a point at the top.
    QPainterPath drop;
    drop.moveTo(8, 3.2);
    drop.cubicTo(9.6, 6, 11.2, 7.6, 11.2, 9.4);
    drop.arcTo(QRectF(4.8, 6.2, 6.4, 6.4), 0, -180);
    drop.cubicTo(4.8, 7.6, 6.4, 6, 8, 3.2);
    p.setBrush(Qt::white);
    p.setPen(QPen(QColor(40, 40, 40), 0.7));
    p.drawPath(drop);
}

} // namespace

QIcon logoIcon()
{
    return platform::drawnIcon(drawLogo);
}

QPixmap logoPicture(int size, qreal devicePixelRatio)
{
    return logoIcon().pixmap(QSize(size, size), devicePixelRatio);
}

} // namespace tintorello::update
