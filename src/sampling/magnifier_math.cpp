#include "sampling/magnifier_math.h"

#include <algorithm>
#include <array>

namespace tintorello {

int blockSize(Averaging mode)
{
    switch (mode) {
    case Averaging::Block3:
        return 3;
    case Averaging::Block5:
        return 5;
    case Averaging::OnePixel:
        break;
    }
    return 1;
}

CaptureLayout captureLayout(QSize view, int zoom)
{
    const QSize size(view.width() / zoom, view.height() / zoom);
    return {size, QPoint(size.width() / 2, size.height() / 2)};
}

QPoint crosshairOffset(int zoom)
{
    static constexpr std::array<QPoint, kMaxZoom> offsets{{
        {0, 0}, {0, -1}, {0, 0},  {0, 0}, {0, -1}, {1, 1}, {-1, 1}, {0, 0}, {3, 1}, {0, -1},
        {3, 3}, {1, -1}, {1, -1}, {3, 1}, {0, 0},  {0, 0}, {3, 1},  {0, 1}, {0, 1}, {0, 1},
    }};
    return offsets[size_t(std::clamp(zoom, kMinZoom, kMaxZoom) - 1)];
}

std::vector<Segment> crosshairSegments(Crosshair style, QSize view, const CaptureLayout &layout, int zoom)
{
    if (style == Crosshair::None || layout.size.isEmpty())
        return {};
    const int cellWidth = view.width() / layout.size.width();
    const int cellHeight = view.height() / layout.size.height();
    const QPoint offset = crosshairOffset(zoom);
    const QPoint cell = layout.pointer;
    if (style == Crosshair::Rectangle) {
        const QPoint topLeft(offset.x() + cell.x() * cellWidth, offset.y() + cell.y() * cellHeight);
        const QPoint bottomRight(offset.x() + (cell.x() + 1) * cellWidth + 1,
                                 offset.y() + (cell.y() + 1) * cellHeight + 1);
        const QPoint topRight(bottomRight.x(), topLeft.y()), bottomLeft(topLeft.x(), bottomRight.y());
        return {{topLeft, topRight}, {topRight, bottomRight}, {bottomRight, bottomLeft}, {bottomLeft, topLeft}};
    }
    const auto centreOf = [](int shift, int index, int cellSize) { return int(shift + (index + 0.5) * cellSize); };
    const QPoint centre(centreOf(offset.x(), cell.x(), cellWidth), centreOf(offset.y(), cell.y(), cellHeight));
    constexpr int arm = 10;
    return {{centre - QPoint(arm, 0), centre + QPoint(arm, 0)}, {centre - QPoint(0, arm), centre + QPoint(0, arm)}};
}

void invertSegments(QImage &image, const std::vector<Segment> &segments)
{
    for (const Segment &segment : segments) {
        const QPoint step((segment.end.x() > segment.start.x()) - (segment.end.x() < segment.start.x()),
                          (segment.end.y() > segment.start.y()) - (segment.end.y() < segment.start.y()));
        for (QPoint p = segment.start; p != segment.end; p += step)
            if (image.rect().contains(p))
                image.setPixel(p, image.pixel(p) ^ 0x00FFFFFFu);
    }
}

QColor averageColor(const QImage &image, QPoint centre, int size)
{
    const QPoint corner = centre - QPoint(size / 2, size / 2);
    int red = 0, green = 0, blue = 0;
    for (int y = corner.y(); y < corner.y() + size; ++y) {
        for (int x = corner.x(); x < corner.x() + size; ++x) {
            if (!image.valid(x, y))
                continue; // off the screen: black
            const QRgb pixel = image.pixel(x, y);
            red += qRed(pixel);
            green += qGreen(pixel);
            blue += qBlue(pixel);
        }
    }
    const int count = size * size;
    return {red / count, green / count, blue / count};
}

QImage enlarge(const QImage &capture, QSize view)
{
    return capture.scaled(view, Qt::IgnoreAspectRatio, Qt::FastTransformation).convertToFormat(QImage::Format_RGB32);
}

} // namespace tintorello
