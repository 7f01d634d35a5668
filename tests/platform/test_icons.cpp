// The drawn icons are drawn for the scale they are shown at.

#include "platform/icons.h"

#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

namespace tintorello::platform {
namespace {

int InkedPixels(const QPixmap &pixmap)
{
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            inked += qAlpha(image.pixel(x, y)) > 0;
    return inked;
}

TEST(DrawnIcons, AreDrawnAtTheDevicePixelsOfTheScaleAskedFor)
{
    for (const QIcon &icon : {undoIcon(), redoIcon(), settingsIcon(), closeIcon()}) {
        const QPixmap single = icon.pixmap(QSize(16, 16), 1.0);
        const QPixmap twice = icon.pixmap(QSize(16, 16), 2.0);
        const QPixmap oneAndHalf = icon.pixmap(QSize(16, 16), 1.5);
        EXPECT_EQ(single.size(), QSize(16, 16));
        EXPECT_EQ(twice.size(), QSize(32, 32));
        EXPECT_EQ(twice.devicePixelRatio(), 2.0);
        EXPECT_EQ(oneAndHalf.size(), QSize(24, 24));
        // Drawn anew at 2x, not an enlarged 1x picture: about twice as many
        // inked pixels along strokes that are twice as long, far short of
        // the four times an enlargement gives.
        EXPECT_GT(InkedPixels(twice), InkedPixels(single) * 3 / 2);
        EXPECT_LT(InkedPixels(twice), InkedPixels(single) * 4);
    }
}

TEST(DrawnIcons, DisabledIconLooksDifferent)
{
    const QIcon icon = undoIcon();
    const QImage normal = icon.pixmap(QSize(16, 16), 1.0, QIcon::Normal).toImage();
    const QImage disabled = icon.pixmap(QSize(16, 16), 1.0, QIcon::Disabled).toImage();
    EXPECT_NE(normal.convertToFormat(QImage::Format_ARGB32), disabled.convertToFormat(QImage::Format_ARGB32));
}

} // namespace
} // namespace tintorello::platform
