// The magnifier's arithmetic at the designed view size of 165 × 132.

#include "sampling/magnifier_math.h"

#include <gtest/gtest.h>
#include <set>

namespace tintorello {
namespace {

// Tests the magnifier's geometry in the order the view uses it. captureLayout chooses the capture
// size and the pointer's pixel for a view and a zoom. enlarge scales the capture up to the view.
// shownBlock finds the view pixels that show the pointer's pixel. crosshairSegments and
// invertSegments mark that block. The helpers draw on black images, so every pixel inverted once
// turns white and can be collected. averageColor is tested on its own small image.
const QSize kView(165, 132);

// In each case below the capture is the view divided by the zoom, truncated, and the pointer sits
// at half of each side, truncated: at zoom 4, 165 / 4 = 41 and 132 / 4 = 33, so the pointer is at
// 20, 16.
struct LayoutCase {
    int zoom;
    QSize capture;
    QPoint pointer;
};

TEST(CaptureLayout, SizeAndPointerPixelFollowTheZoom)
{
    for (const LayoutCase &c :
         {LayoutCase{1, {165, 132}, {82, 66}}, LayoutCase{4, {41, 33}, {20, 16}}, LayoutCase{20, {8, 6}, {4, 3}}}) {
        const CaptureLayout layout = captureLayout(kView, c.zoom);
        EXPECT_EQ(layout.size, c.capture) << "zoom " << c.zoom;
        EXPECT_EQ(layout.pointer, c.pointer) << "zoom " << c.zoom;
        // around puts the capture's pointer pixel on the given point: at zoom 4, (500, 400) gives
        // QRect(480, 384, 41, 33).
        EXPECT_EQ(layout.around({500, 400}), QRect(QPoint(500, 400) - c.pointer, c.capture)) << "zoom " << c.zoom;
    }
}

// The pixels a crosshair inverts on a black view.
std::set<std::pair<int, int>> invertedPixels(Crosshair style, QSize view, int zoom)
{
    QImage image(view, QImage::Format_RGB32);
    image.fill(Qt::black);
    const CaptureLayout layout = captureLayout(view, zoom);
    invertSegments(image, crosshairSegments(style, shownBlock(layout.size, layout.pointer, view)));
    std::set<std::pair<int, int>> inverted;
    // Only pure white is collected; a pixel inverted twice is black again, which the cross test
    // relies on for its centre.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == qRgb(255, 255, 255))
                inverted.insert({x, y});
            else
                EXPECT_EQ(image.pixel(x, y), qRgb(0, 0, 0)) << x << "," << y << " inverted other than once";
    return inverted;
}

// The view pixels that show the pointer's pixel once the capture is enlarged.
QRect pointerPixelsShown(QSize view, int zoom)
{
    const CaptureLayout layout = captureLayout(view, zoom);
    QImage capture(layout.size, QImage::Format_RGB32);
    capture.fill(Qt::black);
    capture.setPixel(layout.pointer, qRgb(255, 255, 255));
    const QImage enlarged = enlarge(capture, view);
    // The default QRect is null, so the first |= takes that pixel's rectangle and each later one
    // widens it to the bounding box of the white pixels.
    QRect shown;
    for (int y = 0; y < enlarged.height(); ++y)
        for (int x = 0; x < enlarged.width(); ++x)
            if (enlarged.pixel(x, y) == qRgb(255, 255, 255))
                shown |= QRect(x, y, 1, 1);
    return shown;
}

// At every zoom and at the designed size in device pixels at 1x and 2x, the
// rectangle runs just outside the pixels that show the pointer's pixel and
// the cross is centred on them, with arms of 10 pixels.
TEST(Crosshair, MarksThePixelsThatShowThePointersPixelAtEveryZoom)
{
    for (const QSize view : {kView, kView * 2}) {
        for (int zoom = kMinZoom; zoom <= kMaxZoom; ++zoom) {
            SCOPED_TRACE(testing::Message() << "view " << view.width() << "x" << view.height() << ", zoom " << zoom);
            const CaptureLayout layout = captureLayout(view, zoom);
            const QRect block = pointerPixelsShown(view, zoom);
            ASSERT_EQ(shownBlock(layout.size, layout.pointer, view), block);
            // Each captured pixel shows as a block of about zoom x zoom pixels.
            EXPECT_GE(block.width(), zoom);
            // The bound is the view width over the capture width, rounded up: at 165 and zoom 4,
            // (165 + 40) / 41 = 5, while the zoom-4 block is 4 wide.
            EXPECT_LE(block.width(), (view.width() + layout.size.width() - 1) / layout.size.width());

            std::set<std::pair<int, int>> outline;
            // One pixel outside the block on every side; corners are inserted twice, but the set
            // keeps one of each.
            const QRect around = block.adjusted(-1, -1, 1, 1);
            for (int x = around.left(); x <= around.right(); ++x)
                outline.insert({{x, around.top()}, {x, around.bottom()}});
            for (int y = around.top(); y <= around.bottom(); ++y)
                outline.insert({{around.left(), y}, {around.right(), y}});
            EXPECT_EQ(invertedPixels(Crosshair::Rectangle, view, zoom), outline);

            // On even sizes the centre falls right of and below the middle: the zoom-4 block
            // starting at 81, 4 wide, gives 81 + 2 = 83.
            const QPoint centre(block.left() + block.width() / 2, block.top() + block.height() / 2);
            std::set<std::pair<int, int>> cross;
            // i runs from -10 to 9, so each arm reaches 10 pixels up or left of the centre and 9
            // down or right.
            for (int i = -10; i < 10; ++i)
                if (i != 0) // the centre lies on both arms: inverted twice
                    cross.insert({{centre.x() + i, centre.y()}, {centre.x(), centre.y() + i}});
            EXPECT_EQ(invertedPixels(Crosshair::Cross, view, zoom), cross);
        }
    }
}

TEST(Crosshair, AtZoom4TheCrossIsCentredAt83_66AndTheRectangleRunsFrom80_63To85_68)
{
    const CaptureLayout layout = captureLayout(kView, 4);
    EXPECT_EQ(shownBlock(layout.size, layout.pointer, kView), QRect(QPoint(81, 64), QPoint(84, 67)));
    // (83, 56) is the top end of the vertical arm, ten pixels above the centre at 83, 66.
    EXPECT_TRUE(invertedPixels(Crosshair::Cross, kView, 4).contains({83, 56}));
    EXPECT_TRUE(invertedPixels(Crosshair::Rectangle, kView, 4).contains({80, 63}));
    EXPECT_TRUE(invertedPixels(Crosshair::Rectangle, kView, 4).contains({85, 68}));
}

TEST(Crosshair, NoneDrawsNothingAndLinesOffTheViewAreClipped)
{
    EXPECT_TRUE(invertedPixels(Crosshair::None, kView, 4).empty());
    QImage tiny(QSize(5, 5), QImage::Format_RGB32);
    tiny.fill(Qt::black);
    // The segment starts 3 left of the image and ends 3 past it, so only x 0 to 4 of row 2 can
    // change.
    invertSegments(tiny, {{{-3, 2}, {8, 2}}});
    for (int x = 0; x < 5; ++x)
        EXPECT_EQ(tiny.pixel(x, 2), qRgb(255, 255, 255));
}

TEST(AverageColor, TruncatesTheMeanOfTheBlock)
{
    QImage block(QSize(5, 5), QImage::Format_RGB32);
    block.fill(Qt::white);
    block.setPixel(1, 1, qRgb(0, 0, 0));
    EXPECT_EQ(averageColor(block, {2, 2}, 3), QColor(226, 226, 226)); // 2040 div 9
    EXPECT_EQ(averageColor(block, {2, 2}, 5), QColor(244, 244, 244)); // 6120 div 25
    EXPECT_EQ(averageColor(block, {1, 1}, 1), QColor(0, 0, 0));
    block.setPixel(4, 4, qRgb(10, 20, 30));
    // The 3 x 3 around (3, 3) covers x and y 2 to 4, so it holds (4, 4) but not the black (1, 1):
    // red is (8 x 255 + 10) / 9 = 2050 / 9 = 227.
    EXPECT_EQ(averageColor(block, {3, 3}, 3), QColor(227, 228, 230)) << "each channel on its own";
    // Only four of the nine pixels lie on the image, yet the sum is still divided by 9: red is (3
    // x 255 + 10) / 9 = 775 / 9 = 86.
    EXPECT_EQ(averageColor(block, {4, 4}, 3), QColor(86, 87, 88)) << "pixels off the image count as black";
}

TEST(Enlarge, RepeatsPixelsWithoutMixingAndShowsThePointerPixelInsideTheCrosshair)
{
    const CaptureLayout layout = captureLayout(kView, 4);
    QImage capture(layout.size, QImage::Format_RGB32);
    for (int y = 0; y < capture.height(); ++y)
        for (int x = 0; x < capture.width(); ++x)
            capture.setPixel(x, y, qRgb(x * 6, y * 7, 99));
    const QImage view = enlarge(capture, kView);
    ASSERT_EQ(view.size(), kView);
    for (int y = 0; y < view.height(); ++y)
        for (int x = 0; x < view.width(); ++x)
            ASSERT_EQ(qBlue(view.pixel(x, y)), 99) << "smoothed at " << x << "," << y;
    const QRgb pointerPixel = capture.pixel(layout.pointer);
    // All three pixels lie in the zoom-4 block, 81 to 84 across and 64 to 67 down.
    EXPECT_EQ(view.pixel(83, 66), pointerPixel) << "the cross's centre";
    EXPECT_EQ(view.pixel(81, 64), pointerPixel) << "inside the rectangle's top left corner";
    EXPECT_EQ(view.pixel(84, 67), pointerPixel) << "inside the rectangle's bottom right corner";
}

} // namespace
} // namespace tintorello
