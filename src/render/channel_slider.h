#pragma once
// ChannelSlider: a horizontal slider from 0 to its maximum whose track shows
// what the colour would become if only this slider moved. It reports the
// user's changes (mouse, arrow keys, wheel, assistive technology) through
// valueChosen and never the values the program sets. Only what changed is
// repainted: the old and new thumb, or the whole slider when its track's
// colours changed.

#include "render/track_pixels.h"

#include <QImage>
#include <QWidget>

#include <optional>

namespace tintorello {

class ChannelSlider : public QWidget {
    Q_OBJECT

public:
    explicit ChannelSlider(QWidget *parent = nullptr);

    int maximum() const { return m_maximum; }
    void setMaximum(int maximum); // above 0; lowers the value to it
    // Values outside 0..maximum are dropped, not clamped; never emits valueChosen.
    int value() const { return m_value; }
    void setValue(int value);

    TRGBChannel channel() const { return m_channel; }
    void setChannel(TRGBChannel channel);
    // The colour the track's gradient is drawn around. The slider repaints
    // only when the bases its channel shows change.
    const TrackBases &bases() const { return m_bases; }
    void setBases(const TrackBases &bases);

    // The thumb geometry as last computed, in client pixels.
    int thumbPosition() const { return m_thumbPosition; }
    ThumbRange thumbRange() const { return ComputeThumbRange(metrics()); }
    PixelRect thumbRect() const { return m_thumbRect; }

    QSize sizeHint() const override;

signals:
    // The user moved the thumb, or tried to at an end.
    void valueChosen(int value);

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
    // What the cached track image was rendered for: only the bases its
    // channel shows.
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
    void updateThumbArea(const PixelRect &before);
    void announceValue();

    friend class ChannelSliderAccessible;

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

    QImage m_trackImage;
    std::optional<TrackKey> m_trackKey;
    QImage m_thumbImage;
    std::optional<ThumbKey> m_thumbKey;
};

} // namespace tintorello
