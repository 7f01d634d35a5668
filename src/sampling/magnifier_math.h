#pragma once
// The magnifier's arithmetic: which screen rectangle a tick captures, where
// the crosshair goes over the enlarged view, and the averaged sample.

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <vector>

namespace tintorello {

// Crosshair styles and sampling modes, as the menus' tags number them.
enum class Crosshair { None = 0, Cross = 1, Rectangle = 2 };
enum class Averaging { OnePixel = 0, Block3 = 1, Block5 = 2 };

inline constexpr int kMinZoom = 1;
inline constexpr int kMaxZoom = 20;

// Side of the square averaged around the pointer: 1, 3 or 5.
int blockSize(Averaging mode);

// The captured screen rectangle for a view of the given size (in device
// pixels) at a zoom: `size` pixels of the screen with the pointer's pixel at
// `pointer`.
struct CaptureLayout {
    QSize size;
    QPoint pointer;
    QRect around(QPoint screenPointer) const { return {screenPointer - pointer, size}; }
};
CaptureLayout captureLayout(QSize view, int zoom);

// The view pixels that show the captured pixel `cell` once `enlarge` has
// stretched a capture of `capture` pixels over `view`.
QRect shownBlock(QSize capture, QPoint cell, QSize view);

// A horizontal or vertical run of pixels from `start` towards `end`, which
// itself is left out, as a drawn line leaves out its end point.
struct Segment {
    QPoint start;
    QPoint end;
};
// The lines of a crosshair marking `block`, the view pixels of the sampled
// pixel: a rectangle just outside it, or a cross with arms of 10 pixels
// centred on it (on the pixel right of and below the middle when the block
// has an even side).
std::vector<Segment> crosshairSegments(Crosshair style, const QRect &block);

// Inverts every pixel of each segment that lies inside the image; a pixel
// on two segments is inverted twice and so shows as it was.
void invertSegments(QImage &image, const std::vector<Segment> &segments);

// The mean of the square of side `size` centred at `centre`, each channel
// truncated as integer division does.
QColor averageColor(const QImage &image, QPoint centre, int size);

// The capture enlarged to the view's size, each pixel repeated (no
// smoothing): view column x shows capture column x · width / view width
// (truncated), and rows likewise.
QImage enlarge(const QImage &capture, QSize view);

} // namespace tintorello
