#include "sampling/pick_mode.h"

#include "sampling/eyedropper_pictures.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWidget>

namespace tintorello {
namespace {

// Device pixels a screen pixel takes in the loupe.
constexpr int kZoom = 8;
constexpr int kViewSide = 120; // logical pixels
constexpr int kCodeHeight = 22;
// Between the pointer and the loupe: more than the half of the view's
// capture, so the loupe never shows itself.
constexpr int kPointerGap = 24;
constexpr int kTickMilliseconds = 30;
// Another program that keeps the pointer or the keyboard this long ends the
// pick: without them the loupe could not be taken or cancelled.
constexpr int kTicksToHoldInput = 2000 / kTickMilliseconds;

// A screen's rectangle in physical pixels.
QRect physicalGeometry(const QScreen &screen)
{
    const qreal ratio = screen.devicePixelRatio();
    const QRect logical = screen.geometry();
    return {(QPointF(logical.topLeft()) * ratio).toPoint(), (QSizeF(logical.size()) * ratio).toSize()};
}

// The screen holding a physical position and the position in its logical
// coordinates.
std::pair<QScreen *, QPoint> logicalPlace(QPoint physical)
{
    for (QScreen *screen : QGuiApplication::screens()) {
        const QRect native = physicalGeometry(*screen);
        if (native.contains(physical)) {
            const QPointF offset = QPointF(physical - native.topLeft()) / screen->devicePixelRatio();
            return {screen, screen->geometry().topLeft() + offset.toPoint()};
        }
    }
    return {QGuiApplication::primaryScreen(), physical};
}

} // namespace

// The loupe: the enlarged pixels, a line under them, and the colour's
// swatch and code. It never takes the focus or a window manager's frame.
class PickLoupe final : public QWidget {
public:
    PickLoupe()
        : QWidget(nullptr,
                  Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::BypassWindowManagerHint)
    {
        setObjectName("pickLoupe");
        setWindowTitle(QStringLiteral("取色"));
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFixedSize(kViewSide + 2, kViewSide + kCodeHeight + 3);
    }

    QSize viewPixels() const { return (QSizeF(kViewSide, kViewSide) * devicePixelRatioF()).toSize(); }

    void showSample(QImage view, const QColor &color, const QString &text)
    {
        enlarged = std::move(view);
        enlarged.setDevicePixelRatio(devicePixelRatioF());
        sample = color;
        code = text;
        update();
    }

    // Beside the pointer, on the side where the screen has room.
    void placeBeside(QPoint physicalPointer)
    {
        const auto [screen, pointer] = logicalPlace(physicalPointer);
        const QRect room = screen->geometry();
        QPoint place = pointer + QPoint(kPointerGap, kPointerGap);
        if (place.x() + width() > room.right())
            place.setX(pointer.x() - kPointerGap - width());
        if (place.y() + height() > room.bottom())
            place.setY(pointer.y() - kPointerGap - height());
        if (pos() != place)
            move(place);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
        painter.drawImage(1, 1, enlarged);
        const QRect codeArea(1, kViewSide + 2, kViewSide, kCodeHeight);
        painter.fillRect(codeArea, Qt::white);
        const QRect swatch(codeArea.left() + 3, codeArea.top() + 3, kCodeHeight - 6, kCodeHeight - 6);
        painter.fillRect(swatch, sample);
        painter.setPen(Qt::black);
        painter.drawRect(swatch.adjusted(0, 0, -1, -1));
        painter.drawText(codeArea.adjusted(kCodeHeight, 0, -3, 0), Qt::AlignVCenter | Qt::AlignLeft, code);
    }

private:
    QImage enlarged;
    QColor sample;
    QString code;
};

TPickMode::TPickMode(QObject *parent) : QObject(parent)
{
    ticks.setInterval(kTickMilliseconds);
    connect(&ticks, &QTimer::timeout, this, &TPickMode::follow);
    connect(&input, &platform::PointerHold::pressed, this, &TPickMode::handlePress);
}

TPickMode::~TPickMode()
{
    if (!window)
        return;
    window->removeEventFilter(this);
    delete window;
}

QWidget *TPickMode::loupe() const
{
    return window;
}

void TPickMode::start(platform::ScreenReader &screen, Crosshair style, Averaging mode)
{
    if (active())
        return;
    reader = &screen;
    crosshair = style;
    average = mode;
    if (!window) {
        window = new PickLoupe;
        window->installEventFilter(this);
    }
    follow();
    window->show();
    window->setCursor(eyedropperCursor(window->devicePixelRatioF()));
    ticksWithoutInput = 0;
    holdInput();
    ticks.start();
}

// The loupe needs the pointer and the keys wherever the pointer is. A
// hold refused (the window not yet mapped, another program's grab) is
// tried again at the next tick.
void TPickMode::holdInput()
{
    if (inputHeld || !window->windowHandle() || !input.hold(window->windowHandle()))
        return;
    // Qt's own routing: every mouse and key event to the loupe.
    window->grabMouse();
    window->grabKeyboard();
    inputHeld = true;
}

void TPickMode::follow()
{
    if (!active())
        return;
    holdInput();
    if (!inputHeld && ++ticksWithoutInput > kTicksToHoldInput) {
        cancel();
        return;
    }
    const QPoint pointer = reader->pointerPosition();
    const QSize pixels = window->viewPixels();
    const CaptureLayout layout = captureLayout(pixels, kZoom);
    const int block = blockSize(average);
    const QRect viewArea = layout.around(pointer);
    const QRect blockArea(pointer - QPoint(block / 2, block / 2), QSize(block, block));
    const QRect area = viewArea.united(blockArea);
    const QImage shot = reader->capture(area);
    sample = averageColor(shot, pointer - area.topLeft(), block);
    QImage view = enlarge(shot.copy(viewArea.translated(-area.topLeft())), pixels);
    invertSegments(view, crosshairSegments(crosshair, shownBlock(layout.size, layout.pointer, pixels)));
    const TColor color = RGBToColor(sample.red(), sample.green(), sample.blue());
    window->showSample(std::move(view), sample, codeOf ? codeOf(color) : QString());
    window->placeBeside(pointer);
}

bool TPickMode::handleKey(int key, Qt::KeyboardModifiers modifiers)
{
    const int step = (modifiers & Qt::ShiftModifier) ? 10 : 1;
    switch (key) {
    case Qt::Key_Escape:
        cancel();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        take();
        return true;
    case Qt::Key_Left:
        reader->movePointer(reader->pointerPosition() + QPoint(-step, 0));
        break;
    case Qt::Key_Right:
        reader->movePointer(reader->pointerPosition() + QPoint(step, 0));
        break;
    case Qt::Key_Up:
        reader->movePointer(reader->pointerPosition() + QPoint(0, -step));
        break;
    case Qt::Key_Down:
        reader->movePointer(reader->pointerPosition() + QPoint(0, step));
        break;
    default:
        return true; // the loupe has no other keys; none reach another window
    }
    follow(); // shows the new pixel at once
    return true;
}

// The pixel under the pointer now, not the one of the last tick.
void TPickMode::take()
{
    follow();
    if (!active())
        return; // the pick could not hold the input and ended
    const TColor color = RGBToColor(sample.red(), sample.green(), sample.blue());
    end();
    emit taken(color);
}

void TPickMode::cancel()
{
    if (!active())
        return;
    end();
    emit cancelled();
}

void TPickMode::end()
{
    ticks.stop();
    if (inputHeld) {
        window->releaseKeyboard();
        window->releaseMouse();
        input.release();
        inputHeld = false;
    }
    window->hide();
    reader = nullptr;
}

void TPickMode::handlePress(Qt::MouseButton button)
{
    if (!active())
        return;
    if (button == Qt::LeftButton)
        take();
    else if (button == Qt::RightButton)
        cancel();
}

bool TPickMode::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != window || !active())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        handlePress(static_cast<const QMouseEvent *>(event)->button());
        return true;
    case QEvent::MouseMove:
        follow();
        return true;
    case QEvent::KeyPress: {
        const auto *key = static_cast<const QKeyEvent *>(event);
        return handleKey(key->key(), key->modifiers());
    }
    default:
        return false;
    }
}

} // namespace tintorello
