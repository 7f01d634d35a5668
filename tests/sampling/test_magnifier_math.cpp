// The magnifier's arithmetic at the designed view size of 165 × 132.

#include "sampling/magnifier_math.h"

#include <gtest/gtest.h>
#include <set>

namespace tintorello {
namespace {

const QSize kView(165, 132);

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
        EXPECT_EQ(layout.around({500, 400}), QRect(QPoint(500, 400) - c.pointer, c.capture)) << "zoom " << c.zoom;
    }
}

TEST(CrosshairOffset, FollowsTheTunedTable)
{
    const std::vector<std::pair<int, QPoint>> rows{{1, {0, 0}},  {2, {0, -1}},  {6, {1, 1}},  {7, {-1, 1}},
                                                   {9, {3, 1}},  {10, {0, -1}}, {11, {3, 3}}, {13, {1, -1}},
                                                   {14, {3, 1}}, {16, {0, 0}},  {17, {3, 1}}, {20, {0, 1}}};
    for (const auto &[zoom, offset] : rows)
        EXPECT_EQ(crosshairOffset(zoom), offset) << "zoom " << zoom;
}

// The pixels a crosshair inverts on a black view.
std::set<std::pair<int, int>> invertedPixels(Crosshair style, int zoom)
{
    QImage view(kView, QImage::Format_RGB32);
    view.fill(Qt::black);
    invertSegments(view, crosshairSegments(style, kView, captureLayout(kView, zoom), zoom));
    std::set<std::pair<int, int>> inverted;
    for (int y = 0; y < view.height(); ++y)
        for (int x = 0; x < view.width(); ++x)
            if (view.pixel(x, y) == qRgb(255, 255, 255))
                inverted.insert({x, y});
            else
                EXPECT_EQ(view.pixel(x, y), qRgb(0, 0, 0)) << x << "," << y << " inverted other than once";
    return inverted;
}

TEST(Crosshair, CrossAtZoom4SpansTwentyPixelsEachWayAndItsCentreIsInvertedTwice)
{
    std::set<std::pair<int, int>> expected;
    for (int i = -10; i < 10; ++i)
        if (i != 0) {
            expected.insert({82 + i, 66});
            expected.insert({82, 66 + i});
        }
    EXPECT_EQ(invertedPixels(Crosshair::Cross, 4), expected);
}

TEST(Crosshair, RectangleAtZoom4OutlinesTheCellFrom80_64To85_69)
{
    std::set<std::pair<int, int>> expected;
    for (int i = 0; i <= 5; ++i) {
        expected.insert({80 + i, 64});
        expected.insert({80 + i, 69});
        expected.insert({80, 64 + i});
        expected.insert({85, 64 + i});
    }
    EXPECT_EQ(invertedPixels(Crosshair::Rectangle, 4), expected);
}

TEST(Crosshair, NoneDrawsNothingAndLinesOffTheViewAreClipped)
{
    EXPECT_TRUE(invertedPixels(Crosshair::None, 4).empty());
    QImage tiny(QSize(5, 5), QImage::Format_RGB32);
    tiny.fill(Qt::black);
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
    EXPECT_EQ(averageColor(block, {3, 3}, 3), QColor(227, 228, 230)) << "each channel on its own";
    EXPECT_EQ(averageColor(block, {4, 4}, 3), QColor(86, 87, 88)) << "pixels off the image count as black";
}

TEST(Enlarge, RepeatsPixelsWithoutMixingAndShowsThePointerPixelUnderTheCrosshairsCentre)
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
    EXPECT_EQ(view.pixel(82, 66), pointerPixel) << "the cross's centre";
    EXPECT_EQ(view.pixel(81, 65), pointerPixel) << "inside the rectangle's top left corner";
    EXPECT_EQ(view.pixel(84, 67), pointerPixel);
}

} // namespace
} // namespace tintorello
