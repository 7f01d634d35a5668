// The slider thumb and the swatch on a high-density screen (run with
// QT_SCALE_FACTOR above 1): both are drawn at device pixels, not drawn at
// logical size and scaled up.

#include "platform/dialogs.h"
#include "render/channel_slider.h"
#include "render/swatch_panel.h"

#include <QFontMetrics>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>

namespace tintorello {
namespace {

QImage Grab(QWidget *widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// ---------------------------------------------------------------------------
// Slider thumb: grey 128, so its shades run from 148 down to 108 inside an
// outline of 88; around it lie the red track and the light background.

constexpr QRgb kOutline = qRgb(88, 88, 88);

bool IsThumbPixel(QRgb pixel)
{
    const int level = qRed(pixel);
    return level == qGreen(pixel) && level == qBlue(pixel) && level >= 88 && level <= 148;
}

struct OutlineRun {
    int width = 0;
    QPoint outermost; // the last outline pixel seen walking outwards
};

// Walks from inside the thumb outwards across its shades and its outline.
OutlineRun WalkOutwards(const QImage &image, QPoint from, QPoint step)
{
    QPoint p = from;
    while (image.valid(p) && IsThumbPixel(image.pixel(p)) && image.pixel(p) != kOutline)
        p += step;
    OutlineRun run;
    while (image.valid(p) && image.pixel(p) == kOutline) {
        ++run.width;
        run.outermost = p;
        p += step;
    }
    return run;
}

TEST(HighDensitySlider, ThumbOutlineLiesOnTheOutermostDevicePixelsEquallyWide)
{
    QWidget window;
    auto *tracker = new ChannelSlider(&window);
    tracker->setMaximum(255);
    tracker->setGeometry(0, 0, 136, 21);
    tracker->setValue(128);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const qreal ratio = tracker->devicePixelRatioF();
    ASSERT_GT(ratio, 1) << "meant to run with QT_SCALE_FACTOR above 1";

    const QImage image = Grab(tracker);
    const PixelRect thumb = tracker->thumbRect();
    const QPoint centre(qRound((thumb.left + thumb.right) / 2.0 * ratio),
                        qRound((thumb.top + thumb.bottom) / 2.0 * ratio));
    struct Side {
        const char *name;
        QPoint step;
        int logicalEdge;
        int outerEdge(QPoint outermost) const // in device pixels, like logicalEdge × ratio
        {
            const int along = step.x() != 0 ? outermost.x() : outermost.y();
            return step.x() + step.y() > 0 ? along + 1 : along;
        }
    };
    const Side sides[] = {
        {"left", {-1, 0}, thumb.left},
        {"right", {1, 0}, thumb.right},
        {"top", {0, -1}, thumb.top},
        {"bottom", {0, 1}, thumb.bottom},
    };
    const int width = WalkOutwards(image, centre, sides[0].step).width;
    EXPECT_GE(width, 1);
    EXPECT_LE(width, std::ceil(ratio));
    for (const Side &side : sides) {
        SCOPED_TRACE(side.name);
        const OutlineRun run = WalkOutwards(image, centre, side.step);
        EXPECT_EQ(run.width, width);
        EXPECT_FALSE(IsThumbPixel(image.pixel(run.outermost + side.step))) << "thumb pixels beyond the outline";
        EXPECT_NEAR(side.outerEdge(run.outermost), side.logicalEdge * ratio, 0.5);
    }
}

// ---------------------------------------------------------------------------
// Swatch

class HighDensitySwatch : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ratio = panel.imgPanel()->devicePixelRatioF();
        ASSERT_GT(ratio, 1) << "meant to run with QT_SCALE_FACTOR above 1";
    }

    QWidget window;
    ColorState state;
    TSwatchPanel panel{&window, state, platform::standardDialogs()};
    qreal ratio = 1;
};

TEST_F(HighDensitySwatch, PictureHasTheScreensDevicePixelsAndIsShownUnscaled)
{
    state.setAlpha(100);
    const QImage &picture = panel.picture();
    EXPECT_EQ(picture.size(), QSize(kDesignSwatchWidth, kDesignSwatchHeight) * ratio);
    EXPECT_EQ(picture.devicePixelRatio(), ratio);
    EXPECT_EQ(Grab(panel.imgPanel()), picture.convertToFormat(QImage::Format_RGB32));
}

TEST_F(HighDensitySwatch, CheckerboardCellsKeepTheirLogicalSize)
{
    panel.setCaption(QString());
    state.setAlpha(0); // fully transparent: the checkerboard alone
    const QImage &picture = panel.picture();
    int mismatches = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const int cellX = static_cast<int>(x / ratio) / 10;
            const int cellY = static_cast<int>(y / ratio) / 10;
            const int level = (cellX + cellY) % 2 != 0 ? 255 : 192;
            if (picture.pixel(x, y) != qRgb(level, level, level) && ++mismatches <= 5)
                ADD_FAILURE() << "device pixel " << x << "," << y;
        }
}

// Red text on white: the ink is every pixel that is not grey.
QRect InkBox(const QImage &picture)
{
    QRect box;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            if (qRed(p) != qGreen(p) || qGreen(p) != qBlue(p))
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

TEST_F(HighDensitySwatch, TextIsDrawnAtDevicePixelsWhereTheLogicalLayoutPutsIt)
{
    state.setColor(RGBToColor(255, 255, 255));
    panel.setFontColor(QColor(255, 0, 0));
    panel.setAlphaMode(false); // one copy, its top edge at half the width, less 5
    panel.redraw();
    const QImage shown = Grab(panel.imgPanel());

    // Not the logical picture scaled up (blocky text)...
    const SwatchLook logical{panel.imgPanel()->size(), state.color(),   255,          panel.alphaMode(),
                             panel.useText(),          panel.Caption(), panel.Font(), panel.fontColor()};
    QImage upscaled = ComposeSwatch(logical).scaled(shown.size());
    upscaled.setDevicePixelRatio(shown.devicePixelRatio());
    EXPECT_NE(shown, upscaled);

    // ...but the same text in the same place, at device size.
    const QFontMetrics metrics(panel.Font());
    const int textWidth = metrics.horizontalAdvance(panel.Caption());
    const int textLeft = RoundHalfEven((kDesignSwatchWidth - textWidth) / 2.0);
    const int textTop = kDesignSwatchWidth / 2 - 5;
    const QRect ink = InkBox(shown);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GE(ink.top(), textTop * ratio);
    EXPECT_NEAR(ink.bottom() + 1, (textTop + metrics.ascent()) * ratio, ratio); // no descenders
    EXPECT_GE(ink.left(), (textLeft - 1) * ratio);
    EXPECT_LE(ink.right(), (textLeft + textWidth) * ratio);
}

} // namespace
} // namespace tintorello
