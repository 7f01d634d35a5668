#include "render/tracker.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <algorithm>
#include <climits>

namespace tintorello {

namespace {

const QColor kTrackBorderColor(160, 160, 164); // clMedGray
constexpr qreal kThumbCornerRadius = 2;        // corner ellipses of 4 x 4 logical pixels

QRect ToQRect(const PixelRect &r)
{
    return {r.left, r.top, r.width(), r.height()};
}
RGB ToRGB(const QColor &c)
{
    return {c.red(), c.green(), c.blue()};
}
QColor ToQColor(const RGB &c)
{
    return {c.R, c.G, c.B};
}

// One-pixel frame on the outermost pixels of the rectangle, exact at any pixel ratio.
void FrameRect(QPainter &painter, const PixelRect &r, const QColor &color)
{
    painter.fillRect(QRect(r.left, r.top, r.width(), 1), color);
    painter.fillRect(QRect(r.left, r.bottom - 1, r.width(), 1), color);
    painter.fillRect(QRect(r.left, r.top, 1, r.height()), color);
    painter.fillRect(QRect(r.right - 1, r.top, 1, r.height()), color);
}

// The device pixels a rectangle of logical pixels covers, each edge rounded
// to the nearest device pixel.
QRect DeviceRect(const PixelRect &r, qreal ratio)
{
    const auto edge = [ratio](int logical) { return qRound(logical * ratio); };
    return QRect(QPoint(edge(r.left), edge(r.top)), QPoint(edge(r.right) - 1, edge(r.bottom) - 1));
}

// A logical pixel wide, in whole device pixels on the outermost ones, with
// rounded corners. A one-pixel outline is the plain stroke; a wider stroke
// would land a pixel inside on the right and bottom and be wider there, so
// wider outlines are filled as a ring.
void DrawThumbOutline(QPainter &painter, QSize size, qreal ratio, const QColor &color)
{
    const int width = std::max(1, qRound(ratio));
    const qreal radius = kThumbCornerRadius * ratio;
    if (width == 1) {
        painter.setPen(QPen(color, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRect(QPoint(0, 0), size - QSize(1, 1)), radius, radius);
        return;
    }
    QPainterPath outer;
    outer.addRoundedRect(QRectF(QPointF(0, 0), size), radius, radius);
    QPainterPath inner;
    inner.addRoundedRect(QRectF(QPointF(0, 0), size).adjusted(width, width, -width, -width), radius - width,
                         radius - width);
    painter.fillPath(outer.subtracted(inner), color);
}

// -1 for the keys that step the value down, +1 for those that step it up, 0 for any other key.
int StepDirection(int key)
{
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        return -1;
    case Qt::Key_Right:
    case Qt::Key_Down:
        return 1;
    default:
        return 0;
    }
}

// Repaint-on-change for the purely visual properties.
template <class T> void AssignAndRepaint(QWidget &widget, T &field, const T &value)
{
    if (field == value)
        return;
    field = value;
    widget.update();
}

} // namespace

TJvTracker::TJvTracker(QWidget *parent) : QWidget(parent), m_backColor(palette().color(QPalette::Button))
{
    // Every pixel comes from paintEvent; nothing needs erasing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
    resize(sizeHint());
    recomputeTrackArea();
    placeThumbFromValue();
}

QSize TJvTracker::sizeHint() const
{
    return {150, 24};
}

void TJvTracker::setMinimum(int minimum)
{
    if (minimum == m_minimum || minimum >= m_maximum)
        return;
    m_minimum = minimum;
    m_value = std::max(m_value, minimum);
    placeThumbFromValue();
}

void TJvTracker::setMaximum(int maximum)
{
    if (maximum == m_maximum || maximum <= m_minimum)
        return;
    m_maximum = maximum;
    m_value = std::min(m_value, maximum);
    placeThumbFromValue();
}

void TJvTracker::setStep(int step)
{
    // A step below 1 would divide by zero in every value computation.
    if (step >= 1)
        m_step = step;
}

void TJvTracker::setValue(int value)
{
    if (value == m_value || value < m_minimum || value > m_maximum)
        return;
    m_value = value / m_step * m_step;
    placeThumbFromValue();
}

void TJvTracker::setOrientation(TjtbOrientation orientation)
{
    if (orientation == m_orientation)
        return;
    m_orientation = orientation;
    // The thumb moves to the other axis, so its centre must follow.
    recomputeTrackArea();
    placeThumbFromValue();
}

void TJvTracker::setBackBitmap(const QImage &bitmap)
{
    m_backBitmap = bitmap;
    update();
}

void TJvTracker::setBackColor(const QColor &color)
{
    AssignAndRepaint(*this, m_backColor, color);
}
void TJvTracker::setBackBorder(bool on)
{
    AssignAndRepaint(*this, m_backBorder, on);
}
void TJvTracker::setBorderColor(const QColor &color)
{
    AssignAndRepaint(*this, m_borderColor, color);
}
void TJvTracker::setTrackBorder(bool on)
{
    AssignAndRepaint(*this, m_trackBorder, on);
}
void TJvTracker::setThumbColor(const QColor &color)
{
    AssignAndRepaint(*this, m_thumbColor, color);
}
void TJvTracker::setShowCaption(bool on)
{
    AssignAndRepaint(*this, m_showCaption, on);
}
void TJvTracker::setCaptionColor(const QColor &color)
{
    AssignAndRepaint(*this, m_captionColor, color);
}
void TJvTracker::setCaptionBold(bool on)
{
    AssignAndRepaint(*this, m_captionBold, on);
}
void TJvTracker::setShowMinMax(bool on)
{
    AssignAndRepaint(*this, m_showMinMax, on);
}
void TJvTracker::setChannel(TRGBChannel channel)
{
    AssignAndRepaint(*this, m_channel, channel);
}

void TJvTracker::setThumbWidth(int width)
{
    if (width == m_thumbWidth)
        return;
    m_thumbWidth = width;
    // The thumb range changes with the thumb's size, so the centre is placed anew.
    recomputeTrackArea();
    placeThumbFromValue();
}

void TJvTracker::setThumbHeight(int height)
{
    if (height == m_thumbHeight || height >= this->height())
        return;
    m_thumbHeight = height;
    recomputeTrackArea();
    placeThumbFromValue();
}

void TJvTracker::setTrackHeight(int height)
{
    const int across = m_orientation == TjtbOrientation::jtbHorizontal ? this->height() : width();
    if (height == m_trackHeight || height >= across)
        return;
    m_trackHeight = height;
    recomputeTrackArea();
    update();
}

void TJvTracker::raiseChangedValue(QObject *sender)
{
    emit changedValue(sender, m_value);
}

TrackerMetrics TJvTracker::metrics() const
{
    return {m_orientation, width(), height(), m_thumbWidth, m_thumbHeight, m_trackHeight};
}

void TJvTracker::recomputeTrackArea()
{
    const TrackerMetrics m = metrics();
    m_trackRect = ComputeTrackRect(m);
    m_hitRect = ComputeHitRect(m, m_trackRect);
}

void TJvTracker::recomputeThumbArea()
{
    m_thumbRect = ComputeThumbRect(metrics(), m_thumbPosition);
}

void TJvTracker::placeThumbFromValue()
{
    m_thumbPosition = ValueToThumbPosition(thumbRange(), valueRange(), m_value);
    recomputeThumbArea();
    update();
}

// The user moved the thumb: the value follows the thumb, and the user's change is reported.
void TJvTracker::moveThumbTo(int position)
{
    m_thumbPosition = position;
    m_value = ThumbPositionToValue(thumbRange(), valueRange(), position);
    recomputeThumbArea();
    update();
    raiseChangedValue(this);
}

void TJvTracker::stepValue(int direction)
{
    const long long target = static_cast<long long>(m_value) + static_cast<long long>(direction) * m_step;
    // Beyond the int range is beyond Maximum or Minimum too: dropped like any out-of-range value.
    if (target >= INT_MIN && target <= INT_MAX)
        setValue(static_cast<int>(target));
}

void TJvTracker::resizeEvent(QResizeEvent *)
{
    recomputeTrackArea();
    placeThumbFromValue();
}

void TJvTracker::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint p = event->position().toPoint();
    if (!m_thumbRect.contains(p.x(), p.y()) && !m_hitRect.contains(p.x(), p.y()))
        return;
    m_clickWasInRect = true;
    moveThumbTo(AlongTrack(m_orientation, p.x(), p.y()));
}

void TJvTracker::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    if (!m_clickWasInRect || !(event->buttons() & Qt::LeftButton))
        return;
    const QPoint p = event->position().toPoint();
    moveThumbTo(DragThumbPosition(m_orientation, m_trackRect, p.x(), p.y()));
}

void TJvTracker::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    m_clickWasInRect = false;
}

bool TJvTracker::event(QEvent *event)
{
    // Claim the arrow keys before any shortcut of the window can take them.
    if (event->type() == QEvent::ShortcutOverride && StepDirection(static_cast<QKeyEvent *>(event)->key()) != 0) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void TJvTracker::keyPressEvent(QKeyEvent *event)
{
    const int direction = StepDirection(event->key());
    if (direction == 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    stepValue(direction);
    // Reported even when the value is already at its end and did not move.
    raiseChangedValue(this);
}

void TJvTracker::paintEvent(QPaintEvent *)
{
    recomputeTrackArea();
    recomputeThumbArea();
    composeCanvas();
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), m_canvas);
}

// The whole control is composed off screen and shown in one operation, so a drag never flickers.
void TJvTracker::composeCanvas()
{
    const qreal ratio = devicePixelRatioF();
    const QSize deviceSize = size() * ratio;
    if (m_canvas.size() != deviceSize || m_canvas.devicePixelRatio() != ratio) {
        m_canvas = QImage(deviceSize, QImage::Format_RGB32);
        m_canvas.setDevicePixelRatio(ratio);
    }
    QPainter painter(&m_canvas);
    painter.setFont(font());
    paintBackground(painter);
    paintTrack(painter);
    paintThumb(painter);
    if (m_showCaption)
        paintCaption(painter);
    if (m_showMinMax)
        paintMinMax(painter);
}

void TJvTracker::paintBackground(QPainter &painter) const
{
    if (!m_backBitmap.isNull()) {
        const int tileWidth = m_backBitmap.width();
        const int tileHeight = m_backBitmap.height();
        for (int y = 0; y < height(); y += tileHeight)
            for (int x = 0; x < width(); x += tileWidth)
                painter.drawImage(QRect(x, y, tileWidth, tileHeight), m_backBitmap);
        return;
    }
    painter.fillRect(rect(), m_backColor);
    if (m_backBorder)
        FrameRect(painter, {0, 0, width(), height()}, m_borderColor);
}

void TJvTracker::paintTrack(QPainter &painter)
{
    if (m_trackRect.isEmpty())
        return;
    painter.drawImage(QPoint(m_trackRect.left, m_trackRect.top), trackImage(m_trackRect.width(), m_trackRect.height()));
    if (!m_trackBorder)
        return;
    FrameRect(painter, m_trackRect, kTrackBorderColor);
    // Drags are pinned to the inner area until the next recomputation.
    m_trackRect = m_trackRect.adjusted(1, 1, -1, -1);
}

const QImage &TJvTracker::trackImage(int width, int height)
{
    const TrackKey key{m_channel, m_bases, m_orientation, width, height};
    if (m_trackKey == key)
        return m_trackImage;
    if (m_orientation == TjtbOrientation::jtbHorizontal) {
        renderTrackInto(m_trackImage, width, height);
    } else {
        // The gradient runs along the track, so a vertical track is the horizontal one transposed.
        QImage alongX;
        renderTrackInto(alongX, height, width);
        m_trackImage = alongX.transformed(QTransform().rotate(90)).mirrored(true, false);
    }
    m_trackKey = key;
    return m_trackImage;
}

void TJvTracker::renderTrackInto(QImage &image, int length, int breadth) const
{
    if (image.size() != QSize(length, breadth))
        image = QImage(length, breadth, QImage::Format_RGB32);
    const PixelBuffer buffer{reinterpret_cast<std::uint32_t *>(image.bits()), length, breadth,
                             static_cast<int>(image.bytesPerLine() / 4)};
    RenderTrack(m_channel, m_bases, buffer);
}

void TJvTracker::paintThumb(QPainter &painter)
{
    if (m_thumbRect.isEmpty())
        return;
    const qreal ratio = devicePixelRatioF();
    const QRect area = DeviceRect(m_thumbRect, ratio);
    // The picture is composed at device pixels and must land on them unscaled.
    painter.save();
    painter.scale(1 / ratio, 1 / ratio);
    painter.drawImage(area.topLeft(), thumbImage(area.size(), ratio));
    painter.restore();
}

// The thumb changes only with its size, colour and pixel ratio; drawing its
// rounded outline is the costliest part of a paint, so the picture is kept.
const QImage &TJvTracker::thumbImage(QSize size, qreal ratio)
{
    const ThumbKey key{m_thumbColor.rgb(), size.width(), size.height(), ratio};
    if (m_thumbKey == key)
        return m_thumbImage;
    m_thumbImage = QImage(size, QImage::Format_RGB32);
    QPainter painter(&m_thumbImage);
    const ThumbShades shades = ComputeThumbShades(ToRGB(m_thumbColor));
    for (int row = 0; row < size.height(); ++row)
        painter.fillRect(QRect(0, row, size.width(), 1), ToQColor(ThumbRowColour(shades, row, size.height())));
    DrawThumbOutline(painter, size, ratio, ToQColor(shades.outline));
    m_thumbKey = key;
    return m_thumbImage;
}

void TJvTracker::paintCaption(QPainter &painter) const
{
    QFont captionFont = painter.font();
    captionFont.setBold(m_captionBold);
    painter.setFont(captionFont);
    painter.setPen(m_captionColor);
    const QRect box = ToQRect(m_thumbRect);
    const QString text = painter.fontMetrics().elidedText(QString::number(m_value), Qt::ElideRight, box.width());
    painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, text);
}

void TJvTracker::paintMinMax(QPainter &painter)
{
    QString minText = QString::number(m_minimum);
    QString maxText = QString::number(m_maximum);
    if (m_onShowMinMaxValue)
        m_onShowMinMaxValue(this, minText, maxText);

    // Smaller than the caption, in whatever style the caption left behind.
    QFont labelFont = painter.font();
    if (labelFont.pointSizeF() > 0)
        labelFont.setPointSizeF(std::max(1.0, labelFont.pointSizeF() - 2));
    else
        labelFont.setPixelSize(std::max(1, labelFont.pixelSize() - 2));
    painter.setFont(labelFont);
    painter.setPen(m_showCaption ? m_captionColor : palette().color(QPalette::WindowText));

    const bool horizontal = m_orientation == TjtbOrientation::jtbHorizontal;
    const QRect box = ToQRect(horizontal ? m_trackRect.adjusted(0, m_trackHeight, 0, m_trackHeight + 4)
                                         : m_trackRect.adjusted(m_trackHeight, 0, m_trackHeight + m_thumbWidth, 0));
    const Qt::Alignment minAlignment = horizontal ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignTop;
    const Qt::Alignment maxAlignment = horizontal ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignBottom;
    const QFontMetrics metrics = painter.fontMetrics();
    painter.drawText(box, minAlignment | Qt::TextSingleLine, metrics.elidedText(minText, Qt::ElideRight, box.width()));
    painter.drawText(box, maxAlignment | Qt::TextSingleLine, metrics.elidedText(maxText, Qt::ElideRight, box.width()));
}

} // namespace tintorello
