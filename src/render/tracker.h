#pragma once
// TJvTracker: the channel slider. A horizontal or vertical slider whose track
// shows what the colour would become if only this slider moved; it reports
// the user's changes through changedValue and never for values the program sets.

#include "render/track_pixels.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

namespace tintorello {

// The handler may replace the label texts.
using TOnShowMinMaxValue = std::function<void(QObject *sender, QString &aMin, QString &aMax)>;

class TJvTracker : public QWidget {
    Q_OBJECT

public:
    explicit TJvTracker(QWidget *parent = nullptr);

    int Minimum() const { return m_minimum; }
    void setMinimum(int minimum);
    int Maximum() const { return m_maximum; }
    void setMaximum(int maximum);
    int Step() const { return m_step; }
    void setStep(int step); // steps below 1 are ignored
    // Values outside Minimum..Maximum are dropped, not clamped; never emits changedValue.
    int Value() const { return m_value; }
    void setValue(int value);
    int Position() const { return m_value; }
    void setPosition(int position) { setValue(position); }
    TjtbOrientation Orientation() const { return m_orientation; }
    void setOrientation(TjtbOrientation orientation);

    const QImage &BackBitmap() const { return m_backBitmap; }
    void setBackBitmap(const QImage &bitmap);
    QColor BackColor() const { return m_backColor; }
    void setBackColor(const QColor &color);
    bool BackBorder() const { return m_backBorder; }
    void setBackBorder(bool on);
    QColor BorderColor() const { return m_borderColor; }
    void setBorderColor(const QColor &color);
    bool TrackBorder() const { return m_trackBorder; }
    void setTrackBorder(bool on);
    QColor ThumbColor() const { return m_thumbColor; }
    void setThumbColor(const QColor &color);
    int ThumbWidth() const { return m_thumbWidth; }
    void setThumbWidth(int width);
    int ThumbHeight() const { return m_thumbHeight; }
    void setThumbHeight(int height);
    int TrackHeight() const { return m_trackHeight; }
    void setTrackHeight(int height);
    bool ShowCaption() const { return m_showCaption; }
    void setShowCaption(bool on);
    QColor CaptionColor() const { return m_captionColor; }
    void setCaptionColor(const QColor &color);
    bool CaptionBold() const { return m_captionBold; }
    void setCaptionBold(bool on);
    bool ShowMinMax() const { return m_showMinMax; }
    void setShowMinMax(bool on);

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

    const TOnShowMinMaxValue &OnShowMinMaxValue() const { return m_onShowMinMaxValue; }
    void setOnShowMinMaxValue(TOnShowMinMaxValue handler) { m_onShowMinMaxValue = std::move(handler); }

    // Reports the current value as the user's change; the window's wheel
    // handling uses it with itself as sender.
    void raiseChangedValue(QObject *sender);

    // The thumb geometry as last computed, in client pixels.
    int thumbPosition() const { return m_thumbPosition; }
    ThumbRange thumbRange() const { return ComputeThumbRange(metrics()); }
    PixelRect thumbRect() const { return m_thumbRect; }

    QSize sizeHint() const override;

signals:
    // The user moved the thumb (mouse, arrow keys, wheel).
    void changedValue(QObject *sender, int newValue);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // What the cached track image was rendered for.
    struct TrackKey {
        TRGBChannel channel;
        TrackBases bases;
        TjtbOrientation orientation;
        int width;
        int height;
        friend bool operator==(const TrackKey &, const TrackKey &) = default;
    };
    // What the cached thumb image was drawn for.
    struct ThumbKey {
        QRgb colour;
        int width;
        int height;
        qreal ratio;
        friend bool operator==(const ThumbKey &, const ThumbKey &) = default;
    };

    TrackerMetrics metrics() const;
    ValueRange valueRange() const { return {m_minimum, m_maximum, m_step}; }
    void recomputeTrackArea();
    void recomputeThumbArea();
    void placeThumbFromValue();
    void moveThumbTo(int position);
    void stepValue(int direction);

    void composeCanvas();
    void paintBackground(QPainter &painter) const;
    void paintTrack(QPainter &painter);
    void paintThumb(QPainter &painter);
    const QImage &thumbImage(QSize size, qreal ratio); // size in device pixels
    void paintCaption(QPainter &painter) const;
    void paintMinMax(QPainter &painter);
    const QImage &trackImage(int width, int height);
    void renderTrackInto(QImage &image, int length, int breadth) const;

    int m_minimum = 0;
    int m_maximum = 100;
    int m_step = 1;
    int m_value = 0;
    TjtbOrientation m_orientation = TjtbOrientation::jtbHorizontal;
    QImage m_backBitmap;
    QColor m_backColor;
    bool m_backBorder = false;
    QColor m_borderColor = Qt::black;
    bool m_trackBorder = true;
    QColor m_thumbColor = QColor(192, 192, 192);
    int m_thumbWidth = 20;
    int m_thumbHeight = 16;
    int m_trackHeight = 6;
    bool m_showCaption = true;
    QColor m_captionColor = Qt::black;
    bool m_captionBold = false;
    bool m_showMinMax = false;
    TRGBChannel m_channel = TRGBChannel::rcRed;
    TrackBases m_bases;
    TOnShowMinMaxValue m_onShowMinMaxValue;

    int m_thumbPosition = 0;
    // The track area; after a paint with a track border, the inner area that drags are pinned to.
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
