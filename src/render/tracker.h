#pragma once
// TJvTracker: the channel slider. A horizontal slider from 0 to Maximum whose
// track shows what the colour would become if only this slider moved; it
// reports the user's changes (mouse, arrow keys, wheel) through changedValue
// and never the values the program sets.

#include "render/track_pixels.h"

#include <QImage>
#include <QWidget>

#include <optional>

namespace tintorello {

class TJvTracker : public QWidget {
    Q_OBJECT

public:
    explicit TJvTracker(QWidget *parent = nullptr);

    int Maximum() const { return m_maximum; }
    void setMaximum(int maximum); // above 0; lowers the value to it
    // Values outside 0..Maximum are dropped, not clamped; never emits changedValue.
    int Value() const { return m_value; }
    void setValue(int value);

    TRGBChannel Channel() const { return m_channel; }
    void setChannel(TRGBChannel channel);
    // The bases are stored only: the caller repaints once it has set them all.
    std::uint8_t BaseR() const { return m_bases.BaseR; }
    void setBaseR(std::uint8_t r) { m_bases.BaseR = r; }
    std::uint8_t BaseG() const { return m_bases.BaseG; }
    void setBaseG(std::uint8_t g) { m_bases.BaseG = g; }
    std::uint8_t BaseB() const { return m_bases.BaseB; }
    void setBaseB(std::uint8_t b) { m_bases.BaseB = b; }
    std::uint16_t BaseH() const { return m_bases.BaseH; }
    void setBaseH(std::uint16_t h) { m_bases.BaseH = h; }
    std::uint8_t BaseS() const { return m_bases.BaseS; }
    void setBaseS(std::uint8_t s) { m_bases.BaseS = s; }
    std::uint8_t BaseV() const { return m_bases.BaseV; }
    void setBaseV(std::uint8_t v) { m_bases.BaseV = v; }

    // The thumb geometry as last computed, in client pixels.
    int thumbPosition() const { return m_thumbPosition; }
    ThumbRange thumbRange() const { return ComputeThumbRange(metrics()); }
    PixelRect thumbRect() const { return m_thumbRect; }

    QSize sizeHint() const override;

signals:
    // The user moved the thumb, or tried to at an end; sender is the slider.
    void changedValue(QObject *sender, int newValue);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    // What the cached track image was rendered for.
    struct TrackKey {
        TRGBChannel channel;
        TrackBases bases;
        int width;
        int height;
        friend bool operator==(const TrackKey &, const TrackKey &) = default;
    };
    // What the cached thumb image was drawn for.
    struct ThumbKey {
        int width;
        int height;
        qreal ratio;
        friend bool operator==(const ThumbKey &, const ThumbKey &) = default;
    };

    TrackerMetrics metrics() const;
    void recomputeTrackArea();
    void recomputeThumbArea();
    void placeThumbFromValue();
    void moveThumbTo(int position);
    void stepAndReport(int direction);

    void composeCanvas();
    void paintTrack(QPainter &painter);
    void paintThumb(QPainter &painter);
    const QImage &thumbImage(QSize size, qreal ratio); // size in device pixels
    const QImage &trackImage(int width, int height);

    int m_maximum = 100;
    int m_value = 0;
    TRGBChannel m_channel = TRGBChannel::rcRed;
    TrackBases m_bases;

    int m_thumbPosition = 0;
    // The track area; after a paint, the inner area inside its border that drags are pinned to.
    PixelRect m_trackRect;
    PixelRect m_hitRect;
    PixelRect m_thumbRect;
    bool m_clickWasInRect = false;

    QImage m_canvas;
    QImage m_trackImage;
    std::optional<TrackKey> m_trackKey;
    QImage m_thumbImage;
    std::optional<ThumbKey> m_thumbKey;
};

} // namespace tintorello
