/*
 * Pure arithmetic for the magnifier, with no shared state. captureLayout sizes the screen capture
 * for a view at a zoom and marks the pointer's cell. enlarge stretches that capture over the view
 * by repeating pixels, and shownBlock inverts the same truncating column and row mapping to find
 * the view pixels that show one cell. crosshairSegments turns that block into lines, which
 * invertSegments draws by inverting colours. averageColor computes the sample separately from the
 * raw capture.
 */
#include "sampling/magnifier_math.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tintorello {

// OnePixel, and any value outside the enum, falls through the switch to 1.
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
    // Both sides are truncated, and zoom must not be zero. For example, a 120×120 view at zoom 8
    // captures 15×15 with the pointer at (7,7), the middle pixel; an even side such as 16 puts it
    // at 8, right of the middle.
    const QSize size(view.width() / zoom, view.height() / zoom);
    return {size, QPoint(size.width() / 2, size.height() / 2)};
}

namespace {

// The view indices whose source index (index · sourceCount / viewCount,
// truncated) is `source`: from the first index at or past source · viewCount
// / sourceCount to the last before the next source's.
std::pair<int, int> shownRange(int source, int sourceCount, int viewCount)
{
    // This is s · viewCount / sourceCount rounded up. With 15 source pixels over 120 view pixels,
    // source 7 gives 56 and source 8 gives 64, so view pixels 56..63 show it; enlarge maps x = 63
    // to 945 / 120 = 7.
    const auto firstShowing = [=](int s) { return (s * viewCount + sourceCount - 1) / sourceCount; };
    return {firstShowing(source), firstShowing(source + 1) - 1};
}

} // namespace

QRect shownBlock(QSize capture, QPoint cell, QSize view)
{
    // An empty capture yields a null rectangle, which crosshairSegments treats as nothing to draw;
    // it also keeps a zero count out of the divisions below.
    if (capture.isEmpty())
        return {};
    const auto [left, right] = shownRange(cell.x(), capture.width(), view.width());
    const auto [top, bottom] = shownRange(cell.y(), capture.height(), view.height());
    // A QRect built from two points includes both corners, so 56..63 is 8 pixels wide.
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

std::vector<Segment> crosshairSegments(Crosshair style, const QRect &block)
{
    if (style == Crosshair::None || block.isEmpty())
        return {};
    if (style == Crosshair::Rectangle) {
        // The outline sits one pixel outside the block so the sampled pixels stay unchanged. Each
        // segment leaves out its end, which is the next segment's start, so every corner is
        // inverted exactly once.
        const QRect around = block.adjusted(-1, -1, 1, 1);
        const QPoint topLeft = around.topLeft(), topRight = around.topRight();
        const QPoint bottomRight = around.bottomRight(), bottomLeft = around.bottomLeft();
        return {{topLeft, topRight}, {topRight, bottomRight}, {bottomRight, bottomLeft}, {bottomLeft, topLeft}};
    }
    // For a block spanning 56..63, the centre is 56 + 4 = 60. The arms run 50..69 in each
    // direction, and the centre pixel lies on both, so it is inverted twice and shows its true
    // colour.
    const QPoint centre(block.left() + block.width() / 2, block.top() + block.height() / 2);
    constexpr int arm = 10;
    return {{centre - QPoint(arm, 0), centre + QPoint(arm, 0)}, {centre - QPoint(0, arm), centre + QPoint(0, arm)}};
}

void invertSegments(QImage &image, const std::vector<Segment> &segments)
{
    for (const Segment &segment : segments) {
        // The step is the sign of each coordinate difference (-1, 0 or 1). A horizontal or
        // vertical run therefore reaches end exactly, and start == end draws nothing.
        const QPoint step((segment.end.x() > segment.start.x()) - (segment.end.x() < segment.start.x()),
                          (segment.end.y() > segment.start.y()) - (segment.end.y() < segment.start.y()));
        // XOR with 0x00FFFFFF flips red, green and blue and keeps the alpha byte.
        for (QPoint p = segment.start; p != segment.end; p += step)
            if (image.rect().contains(p))
                image.setPixel(p, image.pixel(p) ^ 0x00FFFFFFu);
    }
}

QColor averageColor(const QImage &image, QPoint centre, int size)
{
    // For a size of 5 around (10,10), the corner is (8,8) and the square covers 8..12; a size of 1
    // gives the centre itself.
    const QPoint corner = centre - QPoint(size / 2, size / 2);
    int red = 0, green = 0, blue = 0;
    for (int y = corner.y(); y < corner.y() + size; ++y) {
        for (int x = corner.x(); x < corner.x() + size; ++x) {
            // Skipped pixels add nothing but still count in the divisor below.
            if (!image.valid(x, y))
                continue; // off the screen: black
            const QRgb pixel = image.pixel(x, y);
            red += qRed(pixel);
            green += qGreen(pixel);
            blue += qBlue(pixel);
        }
    }
    // For example, a 3×3 block with 3 pixels off the image and 6 red at 255 gives 6 · 255 / 9 =
    // 170.
    const int count = size * size;
    return {red / count, green / count, blue / count};
}

QImage enlarge(const QImage &capture, QSize view)
{
    QImage enlarged(view, QImage::Format_RGB32);
    if (capture.isNull() || view.isEmpty())
        return enlarged;
    // In RGB32, each scan line is an array of QRgb words, which lets the loops below index columns
    // directly.
    const QImage source = capture.convertToFormat(QImage::Format_RGB32);
    // The column mapping is computed once per view column rather than per pixel; with width 15
    // over 120, x = 63 maps to 7.
    std::vector<int> sourceColumn(static_cast<std::size_t>(view.width()));
    for (int x = 0; x < view.width(); ++x)
        sourceColumn[static_cast<std::size_t>(x)] = x * source.width() / view.width();
    for (int y = 0; y < view.height(); ++y) {
        // Rows use the same truncating rule, so one source row fills several consecutive view
        // rows.
        const auto *from = reinterpret_cast<const QRgb *>(source.constScanLine(y * source.height() / view.height()));
        auto *to = reinterpret_cast<QRgb *>(enlarged.scanLine(y));
        for (int x = 0; x < view.width(); ++x)
            to[x] = from[sourceColumn[static_cast<std::size_t>(x)]];
    }
    return enlarged;
}

} // namespace tintorello
