// The channel slider as a shown widget: what it paints, how mouse and keys
// move it, and when it reports a change.

#include "render/channel_slider.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPaintEvent>
#include <QShortcut>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace tintorello {
namespace {

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// A slider set up like the main window's (136 x 21, 0..255) in a shown
// window, next to a line edit that can take the focus.
class TrackerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(200, 80);
        tracker->setMaximum(255);
        tracker->setGeometry(0, 0, 136, 21);
        edit->setGeometry(0, 40, 100, 24);
        QObject::connect(tracker, &ChannelSlider::valueChosen, [this](int value) { changes.push_back(value); });
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // The slider's picture as it would appear on screen.
    QImage picture() const { return tracker->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    void press(int x, Qt::MouseButton button = Qt::LeftButton, int y = 10)
    {
        QTest::mousePress(tracker, button, {}, QPoint(x, y));
    }
    void moveTo(int x, int y = 10) { QTest::mouseMove(tracker, QPoint(x, y)); }
    void release(int x, Qt::MouseButton button = Qt::LeftButton, int y = 10)
    {
        QTest::mouseRelease(tracker, button, {}, QPoint(x, y));
    }
    void turnWheel(QPoint angle)
    {
        const QPoint at(68, 10);
        QWheelEvent turn(at, tracker->mapToGlobal(at), QPoint(), angle, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                         false);
        QApplication::sendEvent(tracker, &turn);
    }

    std::vector<int> reportedValues() const { return changes; }

    QWidget window;
    ChannelSlider *tracker = new ChannelSlider(&window);
    QLineEdit *edit = new QLineEdit(&window);
    std::vector<int> changes;
};

using Values = std::vector<int>;

// Track area x 10..125, y 5..15; its inner area x 11..124, y 6..14.
constexpr PixelRect kTrack{10, 5, 126, 16};
constexpr int kThumbMin = 10;
constexpr int kThumbMax = 126;
const TrackBases kBases{200, 60, 30, 20, 220, 240};

void SetBases(ChannelSlider &tracker, const TrackBases &b)
{
    tracker.setBases(b);
}

// Every pixel of the track area outside the thumb: the computed gradient, laid along
// the track, inside a one-pixel clMedGray frame.
void ExpectTrackPainted(const QImage &image, const PixelRect &track, const PixelRect &thumb, TRGBChannel channel)
{
    const int length = track.width();
    std::vector<std::uint32_t> expected(length * track.height());
    RenderTrack(channel, kBases, {expected.data(), length, track.height(), length});
    const QRgb medGray = qRgb(160, 160, 164);
    int mismatches = 0;
    for (int y = track.top; y < track.bottom; ++y) {
        for (int x = track.left; x < track.right; ++x) {
            if (thumb.contains(x, y))
                continue;
            const bool onBorder = x == track.left || x == track.right - 1 || y == track.top || y == track.bottom - 1;
            const QRgb want = onBorder ? medGray : expected[(y - track.top) * length + x - track.left];
            if (image.pixel(x, y) != want && ++mismatches <= 5)
                ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex << image.pixel(x, y) << ", expected "
                              << want;
        }
    }
}

TEST_F(TrackerTest, PaintsTheComputedTrackInsideAMediumGreyBorder)
{
    struct Case {
        const char *what;
        TRGBChannel channel;
        int value;
    };
    const Case cases[] = {
        {"red", TRGBChannel::rcRed, 0},
        {"hue", TRGBChannel::rcHue, 255},
        {"alpha", TRGBChannel::rcAlpha, 128},
    };
    SetBases(*tracker, kBases);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        tracker->setChannel(c.channel);
        tracker->setValue(c.value);
        ExpectTrackPainted(picture(), kTrack, tracker->thumbRect(), c.channel);
    }
}

TEST_F(TrackerTest, ThumbIsShadedDownwardsWithADarkerOutline)
{
    tracker->setValue(128);
    const QImage image = picture();
    const PixelRect thumb = tracker->thumbRect();
    ASSERT_EQ(thumb, (PixelRect{63, 2, 73, 19}));
    const ThumbShades shades = ComputeThumbShades({128, 128, 128});
    const int centre = tracker->thumbPosition();
    for (int row = 1; row < thumb.height() - 1; ++row) {
        const RGB shade = ThumbRowColour(shades, row, thumb.height());
        EXPECT_EQ(image.pixel(centre, thumb.top + row), qRgb(shade.R, shade.G, shade.B)) << "row " << row;
    }
    EXPECT_EQ(image.pixel(centre, thumb.top), qRgb(88, 88, 88));
    EXPECT_EQ(image.pixel(thumb.left, 10), qRgb(88, 88, 88));
    EXPECT_EQ(image.pixel(thumb.right - 1, 10), qRgb(88, 88, 88));
    EXPECT_EQ(image.pixel(thumb.left - 1, 10), qRgb(52 * 255 / 115, 0, 0)) << "the track goes on left of the thumb";
}

TEST_F(TrackerTest, PressOnTheThumbMovesItsCentreToThePressPoint)
{
    tracker->setValue(128);
    ASSERT_EQ(tracker->thumbPosition(), 68);
    press(71); // on the thumb, 3 pixels right of its centre
    EXPECT_EQ(tracker->thumbPosition(), 71);
    EXPECT_EQ(tracker->value(), 134); // 61 / 116 * 255 = 134.1
    EXPECT_EQ(reportedValues(), Values{134});
    EXPECT_TRUE(tracker->hasFocus());
    release(71);
}

TEST_F(TrackerTest, DragBeyondTheEndsGivesMaximumAndMinimum)
{
    press(40);
    moveTo(500);
    EXPECT_EQ(tracker->value(), 255);
    EXPECT_EQ(tracker->thumbPosition(), kThumbMax);
    moveTo(600, 80); // still held, far right and below: nothing changes, yet it is reported
    moveTo(-50);
    EXPECT_EQ(tracker->value(), 0);
    EXPECT_EQ(tracker->thumbPosition(), kThumbMin);
    release(-50);
    moveTo(90); // no drag any more
    EXPECT_EQ(reportedValues(), (Values{66, 255, 255, 0}));
}

TEST_F(TrackerTest, PressesOutsideTheTrackOrWithOtherButtonsOnlyTakeTheFocus)
{
    edit->setFocus();
    press(60, Qt::LeftButton, 0); // above the hit area, beside the thumb
    EXPECT_TRUE(tracker->hasFocus());
    moveTo(90, 0);
    release(90, Qt::LeftButton, 0);
    edit->setFocus();
    press(60, Qt::RightButton);
    EXPECT_TRUE(tracker->hasFocus());
    moveTo(90);
    release(90, Qt::RightButton);
    EXPECT_EQ(tracker->value(), 0);
    EXPECT_TRUE(changes.empty());
}

TEST_F(TrackerTest, ArrowKeysStepTheValueAndAlwaysReport)
{
    // A window shortcut on an arrow key must not steal it from the slider.
    int shortcutHits = 0;
    QShortcut shortcut(QKeySequence(Qt::Key_Right), &window);
    QObject::connect(&shortcut, &QShortcut::activated, [&] { ++shortcutHits; });
    tracker->setValue(254);
    tracker->setFocus();
    ASSERT_TRUE(tracker->hasFocus());
    for (Qt::Key key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Left, Qt::Key_Up, Qt::Key_Down})
        QTest::keyClick(tracker, key);
    EXPECT_EQ(reportedValues(), (Values{255, 255, 255, 254, 253, 254}));
    EXPECT_TRUE(tracker->hasFocus());
    EXPECT_EQ(shortcutHits, 0);
    EXPECT_EQ(tracker->thumbPosition(), ValueToThumbPosition({kThumbMin, kThumbMax}, 255, 254));
}

TEST_F(TrackerTest, WheelTurnsStepTheValueAndAlwaysReport)
{
    tracker->setValue(254);
    for (int delta : {120, 120, 15, -120, -360})
        turnWheel(QPoint(0, delta));
    turnWheel(QPoint(120, 0)); // sideways: nothing happens
    EXPECT_EQ(reportedValues(), (Values{255, 255, 255, 254, 253}));
    tracker->setValue(0);
    turnWheel(QPoint(0, -120));
    EXPECT_EQ(tracker->value(), 0);
    EXPECT_EQ(changes.size(), 6u);
}

TEST_F(TrackerTest, ValuesSetByTheProgramAreNeverReported)
{
    tracker->setValue(120);
    tracker->setMaximum(110); // lowers the value
    EXPECT_EQ(tracker->value(), 110);
    tracker->setMaximum(0); // refused
    EXPECT_EQ(tracker->maximum(), 110);
    EXPECT_TRUE(changes.empty());
}

TEST_F(TrackerTest, AnOutOfRangeValueIsDroppedNotClamped)
{
    tracker->setValue(200);
    const int thumb = tracker->thumbPosition();
    tracker->setValue(300);
    tracker->setValue(-1);
    EXPECT_EQ(tracker->value(), 200);
    EXPECT_EQ(tracker->thumbPosition(), thumb);
}

// The red track shows every red at the bases' green and blue: a new red
// base, or a new hue, leaves its pixels as they are and repaints nothing.
TEST_F(TrackerTest, OnlyBasesTheTrackShowsRepaintIt)
{
    PaintCounter trackerPaints;
    PaintCounter editPaints;
    tracker->installEventFilter(&trackerPaints);
    edit->installEventFilter(&editPaints);
    const auto paintsAfter = [&](const TrackBases &bases) {
        trackerPaints.paints = editPaints.paints = 0;
        tracker->setBases(bases);
        edit->update(); // the window repaints whatever is pending once this one is painted
        EXPECT_TRUE(QTest::qWaitFor([&] { return editPaints.paints > 0; }));
        return trackerPaints.paints;
    };
    EXPECT_EQ(paintsAfter({.BaseR = 200, .BaseH = 100, .BaseS = 3, .BaseV = 4}), 0);
    EXPECT_EQ(paintsAfter({.BaseR = 200, .BaseG = 128}), 1);
    EXPECT_EQ(qGreen(picture().pixel(68, 10)), 128) << "the new green base shows";

    tracker->setChannel(TRGBChannel::rcBlue);
    ASSERT_TRUE(QTest::qWaitFor([&] { return trackerPaints.paints > 0; }));
    EXPECT_EQ(picture().pixel(68, 10), qRgb(200, 128, 128));
}

// A value set from the program repaints the thumb's old and new places only.
TEST_F(TrackerTest, AValueRepaintsTheThumbsPlacesOnly)
{
    class RegionRecorder : public QObject {
    public:
        QRegion painted;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                painted += static_cast<QPaintEvent *>(event)->region();
            return false;
        }
    } recorder;
    tracker->setValue(0);
    QApplication::processEvents();
    tracker->installEventFilter(&recorder);
    const PixelRect before = tracker->thumbRect();
    tracker->setValue(200);
    const PixelRect after = tracker->thumbRect();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !recorder.painted.isEmpty(); }));
    const auto around = [](const PixelRect &r) { return QRect(r.left - 1, r.top - 1, r.width() + 2, r.height() + 2); };
    EXPECT_EQ(recorder.painted, QRegion(around(before)) + around(after));
    EXPECT_EQ(picture(), [&] {
        ChannelSlider fresh(&window);
        fresh.setMaximum(255);
        fresh.setGeometry(0, 0, 136, 21);
        fresh.setValue(200);
        return fresh.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }()) << "the picture is the same as one painted whole";
}

// Assistive technology reads the slider's name and value and can set it, as
// a user's change.
TEST_F(TrackerTest, AssistiveTechnologyReadsAndSetsTheValue)
{
    tracker->setAccessibleName(QStringLiteral("Red"));
    tracker->setValue(40);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(tracker);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Slider);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Red"));
    EXPECT_EQ(accessible->text(QAccessible::Value), QStringLiteral("40"));
    QAccessibleValueInterface *value = accessible->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->maximumValue().toInt(), 255);
    value->setCurrentValue(90);
    value->setCurrentValue(300); // out of range: refused
    EXPECT_EQ(tracker->value(), 90);
    EXPECT_EQ(reportedValues(), Values{90});
}

} // namespace
} // namespace tintorello
