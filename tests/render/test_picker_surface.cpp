// The picker surface in the real window, at device pixel ratio 1 and 2: the
// picture in device pixels, the display mode menu, when the picture is
// regenerated, and picking by pressing and dragging with the mouse (the
// image keeps the pointer during a drag, so moves outside it still pick).

#include "core/window_fixture.h"
#include "render/picker_surface.h"

#include <QMenu>

namespace tintorello::test {
namespace {

class PickerSurfaceTest : public WindowTest {
protected:
    TPickerSurface &surface() const { return window->pickerSurface(); }
    QWidget *image() const { return imgColorWheel(); }
    qreal ratio() const { return image()->devicePixelRatioF(); }
    QSize deviceSize() const { return (QSizeF(image()->size()) * ratio()).toSize(); }

    // The picture as the generator gives it for the image's size in device pixels.
    QImage generatedPicture(const SurfaceBitmap &generated) const
    {
        QImage expected(deviceSize(), QImage::Format_RGB32);
        DrawShiftedLeft(generated, {reinterpret_cast<std::uint32_t *>(expected.bits()), expected.width(),
                                    expected.height(), static_cast<int>(expected.bytesPerLine() / 4)});
        return expected;
    }
    int Size() const { return deviceSize().height(); }
    QImage shownPicture() const { return surface().picture().convertToFormat(QImage::Format_RGB32); }

    // Mouse on the image, in its logical pixels; moves go through the window
    // system's path, as a real drag does. QTest takes (0, 0) for the centre.
    void press(QPoint p, Qt::MouseButton button = Qt::LeftButton) { QTest::mousePress(image(), button, {}, p); }
    void moveTo(QPoint p) { QTest::mouseMove(image(), p); }
    void release(QPoint p, Qt::MouseButton button = Qt::LeftButton) { QTest::mouseRelease(image(), button, {}, p); }

    int drawnFor(const ChannelSlider *slider) const
    {
        return slider == hueSlider() ? surface().drawnHue() : surface().drawnValue();
    }

    // The device pixel under a logical point (the ratios tested are whole).
    QPoint device(QPoint logical) const { return (QPointF(logical) * ratio()).toPoint(); }
};

constexpr RGBTriple kWheelBackground{200, 200, 200};
constexpr RGBTriple kGray{128, 128, 128};

TEST_F(PickerSurfaceTest, StartsAsTheColourWheelDrawnInDevicePixels)
{
    EXPECT_EQ(surface().displayMode(), SurfaceMode::ColorWheel);
    EXPECT_TRUE(action("ColorWheel1")->isChecked());
    EXPECT_FALSE(action("HueRange1")->isChecked());
    EXPECT_FALSE(action("HSVRectangle1")->isChecked());

    // The design colour RGB 65, 105, 225 has value 225.
    ASSERT_EQ(surface().picture().size(), deviceSize());
    EXPECT_EQ(surface().picture().devicePixelRatio(), ratio());
    EXPECT_EQ(shownPicture(), generatedPicture(BuildWheelBitmap(Size(), 225, kWheelBackground)));
    // Painted one to one: every device pixel on screen is a generated pixel.
    EXPECT_EQ(image()->grab().toImage().convertToFormat(QImage::Format_RGB32), shownPicture());
}

TEST_F(PickerSurfaceTest, DisplayModeItemsAreCheckedExclusivelyAndSwitchThePicture)
{
    struct Step {
        const char *item;
        int mode;
    };
    for (const Step &step :
         {Step{"HueRange1", 2}, Step{"HSVRectangle1", 3}, Step{"HSVRectangle1", 3}, Step{"ColorWheel1", 1}}) {
        QAction *item = action(step.item);
        ASSERT_TRUE(item->isEnabled()) << step.item;
        item->trigger(); // a checked item clicked again stays the one checked
        EXPECT_EQ(surface().displayMode(), step.mode) << step.item;
        for (const char *name : {"ColorWheel1", "HueRange1", "HSVRectangle1"})
            EXPECT_EQ(action(name)->isChecked(), name == std::string(step.item)) << step.item << ": " << name;
    }
    action("HueRange1")->trigger(); // the design colour has hue 225
    EXPECT_EQ(shownPicture(), generatedPicture(BuildSVSquareBitmap(Size(), 225, kGray)));
    action("HSVRectangle1")->trigger();
    EXPECT_EQ(shownPicture(), generatedPicture(BuildHSVRectBitmap(Size(), kGray)));
}

// Hue and value are moved as a user does, with the sliders; the surface
// records the hue and value it last drew for.
TEST_F(PickerSurfaceTest, WheelFollowsTheValueOnlyAndSVSquareTheHueOnly)
{
    struct Case {
        const char *item;
        SliderOf ignoredSlider; // moving it must not regenerate the picture
        SliderOf followedSlider;
    };
    for (const Case &c : {Case{"ColorWheel1", &PickerSurfaceTest::hueSlider, &PickerSurfaceTest::valueSlider},
                          Case{"HueRange1", &PickerSurfaceTest::valueSlider, &PickerSurfaceTest::hueSlider}}) {
        open({});
        ChannelSlider *ignored = (this->*c.ignoredSlider)(), *followed = (this->*c.followedSlider)();
        action(c.item)->trigger();
        stepSliderTo(ignored, 100);
        EXPECT_EQ(drawnFor(ignored), 225) << c.item << ": " << ignored->accessibleName().toStdString();
        stepSliderTo(followed, 200);
        EXPECT_EQ(drawnFor(followed), 200) << c.item << ": " << followed->accessibleName().toStdString();
        const SurfaceBitmap expected = c.item == std::string("ColorWheel1")
                                           ? BuildWheelBitmap(Size(), 200, kWheelBackground)
                                           : BuildSVSquareBitmap(Size(), 200, kGray);
        EXPECT_EQ(shownPicture(), generatedPicture(expected)) << c.item;
    }
}

TEST_F(PickerSurfaceTest, HSVRectangleIsDrawnForItsSizeAlone)
{
    action("HSVRectangle1")->trigger();
    const qint64 drawn = surface().picture().cacheKey();
    stepSliderTo(valueSlider(), 200);
    stepSliderTo(hueSlider(), 100);
    stepSliderTo(redSlider(), 20);
    EXPECT_EQ(surface().picture().cacheKey(), drawn) << "drawn again for another colour";
    EXPECT_EQ(shownPicture(), generatedPicture(BuildHSVRectBitmap(Size(), kGray)));
}

TEST_F(PickerSurfaceTest, AnUnknownStoredModeChecksNothingWaitsForAModeAndPicksLikeTheRectangle)
{
    surface().setDisplayMode(7);
    for (const char *name : {"ColorWheel1", "HueRange1", "HSVRectangle1"})
        EXPECT_FALSE(action(name)->isChecked()) << name;
    stepSliderTo(valueSlider(), 200);
    stepSliderTo(hueSlider(), 100);
    EXPECT_EQ(surface().drawnValue(), 225);
    EXPECT_EQ(surface().drawnHue(), 225);

    press({1, 1}); // H Round(360 / 105) = 3, S Round(510 / 105) = 5 (same at 2x)
    release({1, 1});
    EXPECT_EQ(hsvSliders(), (Triple{3, 5, 255}));
}

TEST_F(PickerSurfaceTest, WheelPressAtTheCentreGivesAGreyWithHue90)
{
    press({53, 53});
    release({53, 53});
    EXPECT_EQ(hsvSliders(), (Triple{90, 0, 225}));
    EXPECT_EQ(rgb(), (Triple{225, 225, 225}));
}

TEST_F(PickerSurfaceTest, WheelDragKeepsFollowingThePointerOutsideTheImage)
{
    press({53, 0}); // straight up on the rim
    EXPECT_EQ(hsvSliders(), (Triple{360, 255, 225}));
    EXPECT_EQ(rgb(), (Triple{225, 0, 0}));
    moveTo({-100, 53}); // far left, over the sliders: full saturation at the pointer's angle
    EXPECT_EQ(hsvSliders(), (Triple{270, 255, 225}));
    moveTo({73, 53}); // back inside, right of the centre
    const HueSaturation inside = WheelPointToHueSaturation(device({73, 53}).x(), device({73, 53}).y(), Size());
    EXPECT_EQ(hsvSliders(), (Triple{inside.hue, inside.saturation, 225}));
    EXPECT_EQ(surface().drawnValue(), 225);
    release({73, 53});

    moveTo({53, 53}); // after the release a move picks nothing
    EXPECT_EQ(hsvSliders(), (Triple{inside.hue, inside.saturation, 225}));
}

TEST_F(PickerSurfaceTest, EachLeftPressRecordsOneUndoEntryAndOtherButtonsNone)
{
    const Triple before = rgb();
    press({53, 53}, Qt::RightButton);
    release({53, 53}, Qt::RightButton);
    if (QWidget *menu = QApplication::activePopupWidget()) // the right button opened the context menu
        menu->close();
    EXPECT_EQ(undoStack().size(), 0u);
    EXPECT_EQ(rgb(), before);

    press({53, 10});
    moveTo({60, 20});
    moveTo({70, 30});
    release({70, 30});
    EXPECT_EQ(undoStack().size(), 1u);
    const Triple afterFirstDrag = rgb();

    press({20, 53});
    moveTo({30, 60});
    release({30, 60});
    EXPECT_EQ(undoStack().size(), 2u);

    click(rows().btnUndo);
    EXPECT_EQ(rgb(), afterFirstDrag);
    click(rows().btnUndo);
    EXPECT_EQ(rgb(), before);
    EXPECT_EQ(undoStack().size(), 0u);
}

TEST_F(PickerSurfaceTest, SVSquareDraggedLeftOfTheSquareKeepsItsSaturation)
{
    action("HueRange1")->trigger();
    press({20, 30}); // S Round(20 * 255 / 106) = 48, V 255 - Round(30 * 255 / 106) = 183 (same at 2x)
    EXPECT_EQ(hsvSliders(), (Triple{225, 48, 183}));
    moveTo({-10, 50}); // saturation -24 is dropped, value follows
    EXPECT_EQ(hsvSliders(), (Triple{225, 48, 135}));
    release({-10, 50});
}

TEST_F(PickerSurfaceTest, HSVRectanglePressOutsideTheSquareChangesNothingButIsRecordedForUndo)
{
    action("HSVRectangle1")->trigger();
    image()->resize(105, 60); // wider than high, as a layout may make it
    QApplication::processEvents();
    EXPECT_EQ(surface().picture().size(), deviceSize()) << "a resized image gets a picture of its own size";

    const Triple sliders = hsvSliders();
    const Triple colour = rgb();
    press({80, 10}); // right of the 60 x 60 square
    EXPECT_EQ(hsvSliders(), sliders);
    EXPECT_EQ(rgb(), colour);
    EXPECT_EQ(undoStack().size(), 1u);

    moveTo({30, 15}); // into the square during the same drag
    const auto picked = HSVRectPointToHSV(device({30, 15}).x(), device({30, 15}).y(), Size());
    ASSERT_TRUE(picked);
    EXPECT_EQ(hsvSliders(), (Triple{picked->hue, picked->saturation, picked->value}));
    moveTo({30, -5}); // above: nothing
    EXPECT_EQ(hsvSliders(), (Triple{picked->hue, picked->saturation, picked->value}));
    release({30, -5});
}

} // namespace
} // namespace tintorello::test
