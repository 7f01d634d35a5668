#include "platform/window_frame.h"

#include "platform/window_manager.h"

#include <QCoreApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace tintorello::platform {

bool captionShown(const QWidget *window)
{
    return !window->windowFlags().testFlag(Qt::FramelessWindowHint);
}

QRect frameGeometry(const QWidget *window)
{
    if (const QWindow *handle = window->windowHandle())
        if (const std::optional<QMargins> frame = windowManagerFrame(handle))
            return window->geometry().marginsAdded(*frame);
    return window->frameGeometry();
}

// Qt drops the frameless hint while any caption hint is set, so the
// caption's hints are taken off and kept on the widget until it is shown again.
void setCaptionShown(QWidget *window, bool shown)
{
    if (captionShown(window) == shown)
        return;
    constexpr Qt::WindowFlags kCaptionHints = Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                              Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint |
                                              Qt::WindowContextHelpButtonHint;
    const char *const kKeptHints = "tintorelloCaptionHints";
    Qt::WindowFlags flags = window->windowFlags();
    if (shown) {
        flags = (flags & ~Qt::FramelessWindowHint) | Qt::WindowFlags(window->property(kKeptHints).toInt());
    } else {
        window->setProperty(kKeptHints, int(flags & kCaptionHints));
        flags = (flags & ~kCaptionHints) | Qt::FramelessWindowHint;
    }
    const bool visible = window->isVisible();
    const QPoint frameTopLeft = frameGeometry(window).topLeft();
    window->setWindowFlags(flags);
    window->move(frameTopLeft);
    if (visible)
        window->show();
}

namespace {

// A button released before the window manager took the pointer (a quick
// click) never reaches the window manager, which would then move the
// window until some later release: the move is called off.
class EarlyRelease final : public QObject {
public:
    EarlyRelease(QWindow *moved, Qt::MouseButton held) : QObject(moved), window(moved), button(held)
    {
        moved->installEventFilter(this);
        QTimer::singleShot(kWatchMs, this, &QObject::deleteLater);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease && event->spontaneous() &&
            static_cast<QMouseEvent *>(event)->button() == button) {
            cancelWindowManagerMove(window);
            deleteLater();
        }
        return false;
    }

private:
    static constexpr int kWatchMs = 1000;
    QWindow *window;
    Qt::MouseButton button;
};

} // namespace

// The window manager takes the pointer and the button's release never
// reaches Qt, which would keep sending the pointer's events to the pressed
// widget: a release is posted in its place.
bool startWindowMove(QWidget *window, Qt::MouseButton button, QPointF pressInWindow)
{
    QWindow *native = window->windowHandle();
    if (!native || !startWindowManagerMove(native, button, pressInWindow))
        return false;
    new EarlyRelease(native, button);
    const QPointF global = QCursor::pos();
    QCoreApplication::postEvent(native, new QMouseEvent(QEvent::MouseButtonRelease, native->mapFromGlobal(global),
                                                        global, button, Qt::NoButton, Qt::NoModifier));
    return true;
}

} // namespace tintorello::platform
