#include "platform/window_stacking.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

namespace tintorello::platform {

// QWidget::setWindowFlags would re-create the native window, which hides it.
// The flag is told to the existing native window instead (on X11 that sets
// the window manager's above state), and recorded on the widget without
// touching the window system, so that a window created later gets it too.
void setStaysOnTop(QWidget *window, bool onTop)
{
    if (window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == onTop)
        return; // each show sets the stored state: most often the one in force
    Qt::WindowFlags flags = window->windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, onTop);
    window->overrideWindowFlags(flags);
    if (QWindow *native = window->windowHandle())
        native->setFlag(Qt::WindowStaysOnTopHint, onTop);
}

// Qt asks the compositor to activate the dialog with the serial of the click
// that focused the blocked window, which the compositor grants.
void keepWaitingDialogsInFront(QGuiApplication &app)
{
    if (QGuiApplication::platformName() != QLatin1String("wayland"))
        return;
    QObject::connect(&app, &QGuiApplication::focusWindowChanged, &app, [](QWindow *focused) {
        QWidget *waiting = QApplication::activeModalWidget();
        if (!focused || !waiting || focused == waiting->windowHandle() ||
            focused->transientParent() == waiting->windowHandle())
            return;
        waiting->raise();
        waiting->activateWindow();
    });
}

} // namespace tintorello::platform
