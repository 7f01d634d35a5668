#include "render/channel_slider.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>

#include "render/look.h"

#include <algorithm>

namespace tintorello {

namespace {

const QColor kTrackBorderColor(160, 160, 164); // clMedGray
constexpr qreal kThumbCornerRadius = 2;        // corner ellipses of 4 x 4 logical pixels
constexpr int kThumbWidth = 10;
constexpr int kThumbHeight = 16;
constexpr int kTrackHeight = 8; // sets how far above and below the track a press still hits it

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

QRect widgetRect(const PixelRect &r)
{
    return QRect(r.left, r.top, r.width(), r.height());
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

} // namespace

// What assistive technology reads and sets: a slider with its name and value,
// as Qt's own sliders report themselves. A value set from there is the
// user's choice, as a drag is.
class ChannelSliderAccessible final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit ChannelSliderAccessible(ChannelSlider *slider) : QAccessibleWidget(slider, QAccessible::Slider) {}

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return QString::number(slider()->value());
        return QAccessibleWidget::text(t);
    }
    QVariant currentValue() const override { return slider()->value(); }
    void setCurrentValue(const QVariant &value) override
    {
        const int chosen = value.toInt();
        if (chosen < 0 || chosen > slider()->maximum() || chosen == slider()->value())
            return;
        slider()->setValue(chosen);
        emit slider()->valueChosen(chosen);
    }
    QVariant maximumValue() const override { return slider()->maximum(); }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

private:
    ChannelSlider *slider() const { return static_cast<ChannelSlider *>(widget()); }
};

namespace {

QAccessibleInterface *accessibleSlider(const QString &, QObject *object)
{
    auto *slider = qobject_cast<ChannelSlider *>(object);
    return slider ? new ChannelSliderAccessible(slider) : nullptr;
}

} // namespace

ChannelSlider::ChannelSlider(QWidget *parent) : QWidget(parent)
{
    static const bool accessible = (QAccessible::installFactory(accessibleSlider), true);
    Q_UNUSED(accessible);
    // Every pixel comes from paintEvent; nothing needs erasing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
    resize(sizeHint());
    recomputeTrackArea();
    placeThumbFromValue();
}

QSize ChannelSlider::sizeHint() const
{
    return {150, 24};
}

void ChannelSlider::setMaximum(int maximum)
{
    if (maximum == m_maximum || maximum <= 0)
        return;
    m_maximum = maximum;
    m_value = std::min(m_value, maximum);
    placeThumbFromValue();
}

void ChannelSlider::setValue(int value)
{
    if (value == m_value || value < 0 || value > m_maximum)
        return;
    m_value = value;
    placeThumbFromValue();
    announceValue();
}

// Only the track's pixels depend on the bases (the thumb drawn over it is
// repainted with them).
void ChannelSlider::setBases(const TrackBases &bases)
{
    const bool shownChanged = BasesShownBy(m_channel, bases) != BasesShownBy(m_channel, m_bases);
    m_bases = bases;
    if (shownChanged)
        update(widgetRect(ComputeTrackRect(metrics())));
}

void ChannelSlider::announceValue()
{
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(this, m_value);
        QAccessible::updateAccessibility(&event);
    }
}

void ChannelSlider::setChannel(TRGBChannel channel)
{
    if (channel == m_channel)
        return;
    m_channel = channel;
    update();
}

TrackerMetrics ChannelSlider::metrics() const
{
    return {width(), height(), kThumbWidth, kThumbHeight, kTrackHeight};
}

void ChannelSlider::recomputeTrackArea()
{
    const TrackerMetrics m = metrics();
    m_trackRect = ComputeTrackRect(m);
    m_hitRect = ComputeHitRect(m, m_trackRect);
}

void ChannelSlider::recomputeThumbArea()
{
    m_thumbRect = ComputeThumbRect(metrics(), m_thumbPosition);
}

void ChannelSlider::placeThumbFromValue()
{
    const PixelRect before = m_thumbRect;
    m_thumbPosition = ValueToThumbPosition(thumbRange(), m_maximum, m_value);
    recomputeThumbArea();
    updateThumbArea(before);
}

// The track under the thumb's old place shows again, and the thumb at its new one.
void ChannelSlider::updateThumbArea(const PixelRect &before)
{
    if (before == m_thumbRect)
        return;
    // A pixel around: at fractional pixel ratios the thumb's edges round outwards.
    update(QRegion(widgetRect(before).adjusted(-1, -1, 1, 1)) + widgetRect(m_thumbRect).adjusted(-1, -1, 1, 1));
}

// The user moved the thumb: the value follows the thumb, and the user's change is reported.
void ChannelSlider::moveThumbTo(int position)
{
    const PixelRect before = m_thumbRect;
    const int old = m_value;
    m_thumbPosition = position;
    m_value = ThumbPositionToValue(thumbRange(), m_maximum, position);
    recomputeThumbArea();
    updateThumbArea(before);
    if (m_value != old)
        announceValue();
    emit valueChosen(m_value);
}

// Reported even when the value is already at its end and did not move.
void ChannelSlider::stepAndReport(int direction)
{
    if (direction > 0 ? m_value < m_maximum : m_value > 0)
        setValue(m_value + direction);
    emit valueChosen(m_value);
}

void ChannelSlider::resizeEvent(QResizeEvent *)
{
    recomputeTrackArea();
    placeThumbFromValue();
    update();
}

void ChannelSlider::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint p = event->position().toPoint();
    if (!m_thumbRect.contains(p.x(), p.y()) && !m_hitRect.contains(p.x(), p.y()))
        return;
    m_clickWasInRect = true;
    moveThumbTo(p.x());
}

void ChannelSlider::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    if (!m_clickWasInRect || !(event->buttons() & Qt::LeftButton))
        return;
    moveThumbTo(DragThumbPosition(m_trackRect, event->position().toPoint().x()));
}

void ChannelSlider::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    m_clickWasInRect = false;
}

bool ChannelSlider::event(QEvent *event)
{
    // Claim the arrow keys before any shortcut of the window can take them.
    if (event->type() == QEvent::ShortcutOverride && StepDirection(static_cast<QKeyEvent *>(event)->key()) != 0) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void ChannelSlider::keyPressEvent(QKeyEvent *event)
{
    const int direction = StepDirection(event->key());
    if (direction == 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    stepAndReport(direction);
}

// One step per turn of the wheel, whatever its size; a sideways turn does nothing.
void ChannelSlider::wheelEvent(QWheelEvent *event)
{
    event->accept();
    if (const int delta = event->angleDelta().y(); delta != 0)
        stepAndReport(delta > 0 ? 1 : -1);
}

// Painted straight into the window's back buffer, which shows a drag
// without flicker; the painter is clipped to what changed.
void ChannelSlider::paintEvent(QPaintEvent *)
{
    recomputeTrackArea();
    recomputeThumbArea();
    QPainter painter(this);
    painter.fillRect(rect(), look::kPanel);
    paintTrack(painter);
    paintThumb(painter);
}

void ChannelSlider::paintTrack(QPainter &painter)
{
    if (m_trackRect.isEmpty())
        return;
    painter.drawImage(QPoint(m_trackRect.left, m_trackRect.top), trackImage(m_trackRect.width(), m_trackRect.height()));
    FrameRect(painter, m_trackRect, kTrackBorderColor);
    // Drags are pinned to the inner area until the next recomputation.
    m_trackRect = m_trackRect.adjusted(1, 1, -1, -1);
}

const QImage &ChannelSlider::trackImage(int width, int height)
{
    const TrackKey key{m_channel, BasesShownBy(m_channel, m_bases), width, height};
    if (m_trackKey == key)
        return m_trackImage;
    if (m_trackImage.size() != QSize(width, height))
        m_trackImage = QImage(width, height, QImage::Format_RGB32);
    const PixelBuffer buffer{reinterpret_cast<std::uint32_t *>(m_trackImage.bits()), width, height,
                             static_cast<int>(m_trackImage.bytesPerLine() / 4)};
    RenderTrack(m_channel, m_bases, buffer);
    m_trackKey = key;
    return m_trackImage;
}

void ChannelSlider::paintThumb(QPainter &painter)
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

// The thumb changes only with its size and pixel ratio; drawing its rounded
// outline is the costliest part of a paint, so the picture is kept.
const QImage &ChannelSlider::thumbImage(QSize size, qreal ratio)
{
    const ThumbKey key{size.width(), size.height(), ratio};
    if (m_thumbKey == key)
        return m_thumbImage;
    m_thumbImage = QImage(size, QImage::Format_RGB32);
    QPainter painter(&m_thumbImage);
    const ThumbShades shades = ComputeThumbShades(ToRGB(look::kSliderThumb));
    for (int row = 0; row < size.height(); ++row)
        painter.fillRect(QRect(0, row, size.width(), 1), ToQColor(ThumbRowColour(shades, row, size.height())));
    DrawThumbOutline(painter, size, ratio, ToQColor(shades.outline));
    m_thumbKey = key;
    return m_thumbImage;
}

} // namespace tintorello
