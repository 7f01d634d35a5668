/*
 * Draws the logo in one place and exports it two ways. drawLogo paints it on the 16-unit square
 * for the icon, and logoSvg writes the same segments and drop as SVG paths. Both use segmentColour
 * and segmentStartDegrees and share dropPath, so a change to the geometry shows in both. The SVG
 * side works out the ring points itself, because SVG arcs take end points, not angles.
 */
#include "update/logo.h"

#include "platform/icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <cmath>

namespace tintorello::update {
namespace {

// On the icons' 16-unit square: a ring of hue segments, the first from the
// top, counter-clockwise, and a white drop with a dark outline over it.
constexpr QPointF kCentre(8, 8);
// A radius of 7.5 around (8, 8) leaves half a unit of margin inside the 16-unit square.
constexpr qreal kRing = 7.5;
constexpr int kSegments = 6;
// 360 / 6 = 60 degrees per segment; with integer division a count that does not divide 360 would
// leave part of the ring unpainted.
constexpr int kSegmentDegrees = 360 / kSegments;
const QColor kDropOutline(40, 40, 40);
constexpr qreal kDropOutlineWidth = 0.7;

QColor segmentColour(int i)
{
    // Segment i gets hue i * 60: 0, 60, ... up to 300.
    return QColor::fromHsv(i * kSegmentDegrees, 220, 240);
}

int segmentStartDegrees(int i)
{
    // In the painter's counter-clockwise angles 90 is twelve o'clock, so segment 0 starts at the
    // top and segment 1 starts at 150.
    return 90 + i * kSegmentDegrees;
}

// A circle with a point at the top.
QPainterPath dropPath()
{
    QPainterPath drop;
    drop.moveTo(8, 3.2);
    drop.cubicTo(9.6, 6, 11.2, 7.6, 11.2, 9.4);
    // Sweeps -180 degrees (clockwise) from angle 0 around centre (8, 9.4) with radius 3.2: the
    // lower half, from (11.2, 9.4) to (4.8, 9.4).
    drop.arcTo(QRectF(4.8, 6.2, 6.4, 6.4), 0, -180);
    drop.cubicTo(4.8, 7.6, 6.4, 6, 8, 3.2);
    return drop;
}

void drawLogo(QPainter &p)
{
    const QRectF ring(kCentre.x() - kRing, kCentre.y() - kRing, 2 * kRing, 2 * kRing);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < kSegments; ++i) {
        p.setBrush(segmentColour(i));
        // drawPie takes angles in sixteenths of a degree, hence the factor 16.
        p.drawPie(ring, segmentStartDegrees(i) * 16, kSegmentDegrees * 16);
    }
    p.setBrush(Qt::white);
    p.setPen(QPen(kDropOutline, kDropOutlineWidth));
    p.drawPath(dropPath());
}

QString number(qreal value)
{
    // Six significant digits keep coordinates short in the SVG text while leaving values like 7.5
    // exact.
    return QString::number(value, 'g', 6);
}

// A point of the ring at an angle counted counter-clockwise from three o'clock, as the painter does.
QString ringPoint(int degrees)
{
    const qreal radians = qDegreesToRadians(qreal(degrees));
    // y is subtracted because SVG's y axis points down while the angle counts counter-clockwise;
    // ringPoint(90) gives "8 0.5", the top of the ring.
    return number(kCentre.x() + kRing * std::cos(radians)) + ' ' + number(kCentre.y() - kRing * std::sin(radians));
}

QString svgPathData(const QPainterPath &path)
{
    QString data;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        // Qt stores a cubic as a CurveToElement with the first control point followed by two
        // CurveToDataElement entries, so the three are read together and i skips the two data
        // entries; the drop's arc is stored as cubics as well and comes out as C commands.
        if (e.type == QPainterPath::CurveToElement) {
            const QPainterPath::Element c2 = path.elementAt(i + 1);
            const QPainterPath::Element end = path.elementAt(i + 2);
            data += QStringLiteral("C%1 %2 %3 %4 %5 %6 ")
                        .arg(number(e.x), number(e.y), number(c2.x), number(c2.y), number(end.x), number(end.y));
            i += 2;
        } else {
            data += (e.type == QPainterPath::MoveToElement ? 'M' : 'L') + number(e.x) + ' ' + number(e.y) + ' ';
        }
    }
    // Z closes the outline, so the stroke joins at the drop's point.
    return data + 'Z';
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

QByteArray logoSvg()
{
    QString svg = QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 16 16\" "
                                 "width=\"256\" height=\"256\">\n");
    for (int i = 0; i < kSegments; ++i) {
        const int from = segmentStartDegrees(i);
        // Each segment is a move to the centre, a line to the ring at the start angle, and an arc
        // of radius 7.5 to the end angle; large-arc 0 suits 60 degrees, and sweep 0 runs
        // counter-clockwise on screen, matching drawPie.
        svg += QStringLiteral("  <path fill=\"%1\" d=\"M%2 %3 L%4 A%5 %5 0 0 0 %6 Z\"/>\n")
                   .arg(segmentColour(i).name(), number(kCentre.x()), number(kCentre.y()), ringPoint(from),
                        number(kRing), ringPoint(from + kSegmentDegrees));
    }
    svg += QStringLiteral("  <path fill=\"#ffffff\" stroke=\"%1\" stroke-width=\"%2\" d=\"%3\"/>\n</svg>\n")
               .arg(kDropOutline.name(), number(kDropOutlineWidth), svgPathData(dropPath()));
    return svg.toUtf8();
}

} // namespace tintorello::update
