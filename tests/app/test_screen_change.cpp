// A move to a screen of another device pixel ratio: the swatch and the picker
// surface are drawn anew at the new screen's device pixels, and a layout
// change afterwards keeps them there. Runs on the offscreen platform with
// two screens, the second at twice the density of the first.

#include "core/window_fixture.h"
#include "render/picker_surface.h"
#include "render/swatch_panel.h"

#include <QApplication>
#include <QScreen>
#include <QTemporaryFile>
#include <QWindow>

namespace tintorello::test {
namespace {

class ScreenChangeTest : public WindowTest {
protected:
    QScreen *screenAt(qreal ratio) const
    {
        for (QScreen *screen : QGuiApplication::screens())
            if (screen->devicePixelRatio() == ratio)
                return screen;
        throw std::logic_error("no screen at the ratio asked for");
    }

    void moveTo(QScreen *screen)
    {
        window->windowHandle()->setScreen(screen);
        window->move(screen->geometry().topLeft() + QPoint(50, 50));
        QApplication::processEvents();
    }

    qreal swatchRatio() const { return window->swatchPanel().picture().devicePixelRatio(); }
    QSize swatchPixels() const { return window->swatchPanel().picture().size(); }
    QSize surfacePixels() const { return window->pickerSurface().picture().size(); }
};

TEST_F(ScreenChangeTest, PicturesAreDrawnAnewAtTheNewScreensDevicePixels)
{
    moveTo(screenAt(1));
    const QSize swatch = swatchPixels();
    const QSize surface = surfacePixels();

    moveTo(screenAt(2));
    EXPECT_EQ(window->devicePixelRatioF(), 2);
    EXPECT_EQ(swatchRatio(), 2);
    EXPECT_EQ(swatchPixels(), swatch * 2);
    EXPECT_EQ(surfacePixels(), surface * 2);

    moveTo(screenAt(1));
    EXPECT_EQ(swatchPixels(), swatch);
    EXPECT_EQ(surfacePixels(), surface);
}

TEST_F(ScreenChangeTest, ALayoutChangeAfterTheMoveKeepsTheNewDensity)
{
    moveTo(screenAt(2));
    action("Small1")->trigger();
    action("Large1")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(swatchRatio(), 2);
    EXPECT_EQ(surfacePixels().height(), qRound(window->pickerSurface().imgColorWheel()->height() * 2.0));
}

} // namespace
} // namespace tintorello::test

// The offscreen platform reads its screens from a file named on the
// platform's command line, so this test brings its own main.
int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QTemporaryFile screens;
    if (!screens.open())
        return 2;
    screens.write(R"({"screens": [
        {"name": "single", "x": 0, "y": 0, "width": 1280, "height": 1024, "logicalDpi": 96, "dpr": 1},
        {"name": "double", "x": 1280, "y": 0, "width": 1280, "height": 1024, "logicalDpi": 96, "dpr": 2}]})");
    screens.flush();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.fileName().toLocal8Bit());
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
