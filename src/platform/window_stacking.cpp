#include "platform/window_stacking.h"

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

} // namespace tintorello::platform
