/*
 * Each icon is a QIcon around a DrawnIconEngine, which keeps a drawing function and runs it
 * whenever Qt asks for the icon. Before each drawing it scales the 16-unit design square to the
 * requested rectangle and sets a dark, round-capped pen. drawnIcon wraps any drawing, and the
 * named icons pass lambdas drawn in design units. For modes other than Normal, pixmap paints into
 * a transparent pixmap and lets the style derive the disabled or active look from it.
 */
#include "platform/icons.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <functional>

namespace tintorello::platform {
namespace {

// The drawings use a 16-unit square.
constexpr qreal kDesignSize = 16;

// Draws the icon when it is painted, at the size and device pixel ratio the
// screen asks for: sharp on every screen, and nothing drawn for scales that
// are never shown.
class DrawnIconEngine final : public QIconEngine {
public:
    explicit DrawnIconEngine(Drawing drawing) : draw(std::move(drawing)) {}

    // save and restore leave the caller's painter as it was. Translating and then scaling maps
    // design units onto rect, so a 32×24 rect scales by 2 across and 1.5 down. The 1.6-unit pen is
    // scaled with it, so lines thicken as the icon grows.
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode, QIcon::State) override
    {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(rect.topLeft());
        painter->scale(rect.width() / kDesignSize, rect.height() / kDesignSize);
        painter->setPen(QPen(QColor(40, 40, 40), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        draw(*painter);
        painter->restore();
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        {
            QPainter painter(&pixmap);
            paint(&painter, pixmap.rect(), mode, state);
        }
        if (mode == QIcon::Normal)
            return pixmap;
        QStyleOption option;
        option.palette = QApplication::palette();
        return QApplication::style()->generatedIconPixmap(mode, pixmap, &option);
    }

    // The copy gets its own copy of the drawing function.
    QIconEngine *clone() const override { return new DrawnIconEngine(draw); }

private:
    Drawing draw;
};

// A curved arrow; mirrored for redo.
void drawTurnArrow(QPainter &p, bool mirrored)
{
    // Translating by 16 and then scaling x by −1 maps x to 16 − x. The arrow head's tip at x 4
    // then lands at 12, pointing the other way.
    if (mirrored) {
        p.translate(kDesignSize, 0);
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

QIcon drawnIcon(Drawing drawing)
{
    return QIcon(new DrawnIconEngine(std::move(drawing)));
}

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
        // Eight spokes, one every 45°, run from the outer ring's radius 4.5 out to 7. Each one's
        // rotation is undone by restore before the next.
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

QIcon openIcon()
{
    return drawnIcon([](QPainter &p) {
        p.drawPolygon(QPolygonF(
            {QPointF(2, 4), QPointF(6, 4), QPointF(7.5, 6), QPointF(13, 6), QPointF(13, 13), QPointF(2, 13)}));
        p.drawLine(QPointF(2, 8.5), QPointF(13, 8.5));
    });
}

QIcon saveIcon()
{
    return drawnIcon([](QPainter &p) {
        p.drawPolygon(QPolygonF(
            {QPointF(2.5, 2.5), QPointF(11, 2.5), QPointF(13.5, 5), QPointF(13.5, 13.5), QPointF(2.5, 13.5)}));
        p.drawRect(QRectF(5, 2.5, 5, 3.5));
        p.drawRect(QRectF(4.5, 9, 7, 4.5));
    });
}

QIcon trayIcon()
{
    return drawnIcon([](QPainter &p) {
        const QRectF wheel(1.5, 1.5, 13, 13);
        constexpr int kSlices = 6;
        for (int i = 0; i < kSlices; ++i) {
            // drawPie takes sixteenths of a degree, so each slice spans 16·360/6 = 960 (60°) and
            // slice i starts at i·960. Its hue is i·60, so the hues go round once.
            p.setBrush(QColor::fromHsv(i * 360 / kSlices, 255, 255));
            p.drawPie(wheel, i * 16 * 360 / kSlices, 16 * 360 / kSlices);
        }
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(8, 8), 2.5, 2.5);
    });
}

} // namespace tintorello::platform
