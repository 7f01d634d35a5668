/*
 * Shows a colour surface in a panel and turns left-button drags on it into HSV changes on the
 * shared ColorState. TSurfaceImage forwards paints and device-pixel mouse positions to
 * TPickerSurface. The picture is rebuilt lazily: redrawPicture records the mode, value and hue to
 * draw and marks the picture stale, and picture() regenerates it on the next paint. followState
 * redraws only when the part of the state that the current mode draws has changed. A press records
 * the state before anything is picked.
 */
#include "render/picker_surface.h"

#include "platform/pointer_position.h"
#include "render/look.h"

#include <QAction>
#include <QFrame>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <cmath>

namespace tintorello {

namespace {

constexpr RGBTriple kWheelBackground{200, 200, 200};
constexpr RGBTriple kGray{128, 128, 128}; // clGray

} // namespace

// The image control: shows the surface's picture and hands the mouse to it.
// Qt keeps the pointer grabbed by the pressed widget until every button is
// released, so the moves of a drag arrive here also outside the image.
class TSurfaceImage final : public QWidget {
public:
    TSurfaceImage(QWidget *parent, TPickerSurface &owner) : QWidget(parent), surface(owner)
    {
        setObjectName("imgColorWheel");
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    QSize deviceSize() const { return (QSizeF(size()) * devicePixelRatioF()).toSize(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // A new size or screen density needs a new picture, whatever the sliders say.
        const QImage &picture = surface.picture();
        // A mismatch marks the picture stale, so the second call to picture() rebuilds it at
        // deviceSize and the current ratio.
        if (picture.size() != deviceSize() || picture.devicePixelRatio() != devicePixelRatioF())
            surface.redrawPicture();
        QPainter painter(this);
        painter.drawImage(QPoint(0, 0), surface.picture());
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        const QPoint p = devicePoint(event);
        surface.imgColorWheelMouseDown(event->button(), p.x(), p.y());
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        const QPoint p = devicePoint(event);
        surface.imgColorWheelMouseMove(p.x(), p.y());
    }
    void mouseReleaseEvent(QMouseEvent *) override { surface.imgColorWheelMouseUp(); }

private:
    QPoint devicePoint(const QMouseEvent *event) const { return platform::devicePixel(*event, devicePixelRatioF()); }

    TPickerSurface &surface;
};

TPickerSurface::TPickerSurface(QWidget *window, const QRect &panelGeometry, ColorState &state)
    : QObject(window), m_state(state)
{
    m_pnlCircle = look::makePanel(window, "pnlCircle", panelGeometry, look::kSurfacePanel);
    m_image = new TSurfaceImage(m_pnlCircle, *this);
    m_image->setGeometry(0, 0, panelGeometry.width(), panelGeometry.height());
    // Every state change passes through followState, which decides whether the picture must be
    // rebuilt.
    connect(&m_state, &ColorState::changed, this, &TPickerSurface::followState);
}

TPickerSurface::~TPickerSurface() = default;

QWidget *TPickerSurface::imgColorWheel() const
{
    return m_image;
}

void TPickerSurface::setDisplayMode(int mode)
{
    // The picture is not redrawn here; it keeps m_pictureMode until the next redrawPicture.
    odisplaymode = mode;
    checkModeItem();
}

void TPickerSurface::attachModeItems(QAction *colorWheel, QAction *hueRange, QAction *hsvRectangle)
{
    m_modeItems = {colorWheel, hueRange, hsvRectangle};
    for (QAction *item : m_modeItems) {
        item->setEnabled(true);
        connect(item, &QAction::triggered, this, [this, item] { displayModeItemClicked(item); });
    }
    checkModeItem();
}

void TPickerSurface::checkModeItem()
{
    // Each item's data is the mode number it stands for, and it is compared with odisplaymode.
    for (QAction *item : m_modeItems)
        if (item)
            item->setChecked(item->data().toInt() == odisplaymode);
}

void TPickerSurface::displayModeItemClicked(QAction *sender)
{
    for (QAction *item : m_modeItems)
        item->setChecked(false);
    sender->setChecked(true);
    odisplaymode = sender->data().toInt();
    UpdateCircle();
}

SurfaceBitmap TPickerSurface::generate(int Size) const
{
    switch (m_pictureMode) {
    case SurfaceMode::ColorWheel:
        // The wheel depends on the value, the square on the hue and the rectangle on neither,
        // which is why followState watches only those.
        return BuildWheelBitmap(Size, cVal, kWheelBackground);
    case SurfaceMode::SVSquare:
        return BuildSVSquareBitmap(Size, cHue, kGray);
    default:
        return BuildHSVRectBitmap(Size, kGray);
    }
}

void TPickerSurface::UpdateCircle()
{
    redrawPicture();
    m_image->update();
}

void TPickerSurface::redrawPicture()
{
    // The mode, value and hue are copied now, so generate draws what was current at this call even
    // if the state moves before the paint.
    m_pictureMode = odisplaymode;
    cVal = m_state.hsv()[2];
    cHue = m_state.hsv()[0];
    m_pictureStale = true;
}

const QImage &TPickerSurface::picture() const
{
    if (m_pictureStale)
        generatePicture();
    return m_picture;
}

void TPickerSurface::generatePicture() const
{
    // Cleared first, so a null image, which returns early, is not regenerated at every call.
    m_pictureStale = false;
    const QSize size = m_image->deviceSize();
    if (m_picture.size() != size) {
        m_picture = QImage(size, QImage::Format_RGB32);
        m_picture.fill(look::kSurfacePanel);
    }
    m_picture.setDevicePixelRatio(m_image->devicePixelRatioF());
    if (m_picture.isNull())
        return;
    // The bitmap is generated with the device height as its size, for example 200 for a 300 x 200
    // image. The buffer's stride is bytesPerLine / 4 because each RGB32 pixel takes four bytes.
    DrawShiftedLeft(generate(size.height()), {reinterpret_cast<std::uint32_t *>(m_picture.bits()), m_picture.width(),
                                              m_picture.height(), static_cast<int>(m_picture.bytesPerLine() / 4)});
}

void TPickerSurface::followState()
{
    const Triple &hsv = m_state.hsv();
    // For example, in the wheel mode a hue-only change leaves the value equal to cVal, so nothing
    // is redrawn, while a value change redraws. The rectangle redraws only when it has just been
    // switched to.
    const bool stale = (odisplaymode == SurfaceMode::ColorWheel && hsv[2] != cVal) ||
                       (odisplaymode == SurfaceMode::SVSquare && hsv[0] != cHue) ||
                       (odisplaymode == SurfaceMode::HSVRectangle && m_pictureMode != odisplaymode);
    if (stale)
        UpdateCircle();
}

// --- picking ----------------------------------------------------------------

void TPickerSurface::imgColorWheelMouseDown(Qt::MouseButton button, int X, int Y)
{
    if (button != Qt::LeftButton)
        return;
    // Before the point is looked at: a press where nothing is picked is still recorded.
    m_state.record();
    // Moves are applied only between this left press and the release.
    mousedownflag = true;
    applyPoint(X, Y);
}

void TPickerSurface::imgColorWheelMouseMove(int X, int Y)
{
    if (mousedownflag)
        applyPoint(X, Y);
}

void TPickerSurface::imgColorWheelMouseUp()
{
    mousedownflag = false;
}

void TPickerSurface::applyPoint(int X, int Y)
{
    const int height = m_image->deviceSize().height();
    if (height < 2) // the hidden surface of the small layout has no room to pick
        return;
    // The mode in force decides, not the one the picture was drawn in.
    switch (odisplaymode) {
    case SurfaceMode::ColorWheel:
        UpdateHueSaturationfromMouse(X, Y, height);
        break;
    case SurfaceMode::SVSquare:
        UpdateSaturationValuefromMouse(X, Y, height);
        break;
    default:
        UpdateHSVfromMouse(X, Y, height);
        break;
    }
}

// A component outside its range is dropped, as a slider drops it: the
// component keeps its value.
void TPickerSurface::pick(const Triple &hueSaturationValue)
{
    constexpr Triple kLimits{360, 255, 255};
    Triple hsv = m_state.hsv();
    // For example, a pick with a hue of -1 keeps the current hue but still sets the saturation;
    // all three components go to setHSV together.
    for (std::size_t i = 0; i < hsv.size(); ++i)
        if (hueSaturationValue[i] >= 0 && hueSaturationValue[i] <= kLimits[i])
            hsv[i] = hueSaturationValue[i];
    m_state.setHSV(hsv);
}

void TPickerSurface::UpdateHueSaturationfromMouse(int X, int Y, int height)
{
    const HueSaturation picked = WheelPointToHueSaturation(X, Y, height);
    // The value is kept from the state, so only the hue and saturation come from the point.
    pick({picked.hue, picked.saturation, m_state.hsv()[2]});
}

void TPickerSurface::UpdateSaturationValuefromMouse(int X, int Y, int height)
{
    const SaturationValue picked = SVSquarePointToSaturationValue(X, Y, height);
    pick({m_state.hsv()[0], picked.saturation, picked.value});
}

void TPickerSurface::UpdateHSVfromMouse(int X, int Y, int height)
{
    const auto picked = HSVRectPointToHSV(X, Y, height);
    // HSVRectPointToHSV may return nothing, and then the state is left untouched.
    if (picked)
        pick({picked->hue, picked->saturation, picked->value});
}

} // namespace tintorello
