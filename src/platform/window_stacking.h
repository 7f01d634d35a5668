#pragma once
// Keeping a window above the others.

class QGuiApplication;
class QWidget;

namespace tintorello::platform {

// Puts the window among the top-most ones or back among the normal ones.
// A window on screen stays where it is: it is neither hidden nor re-created,
// so its position, size and focus are untouched.
void setStaysOnTop(QWidget *window, bool onTop);

// A dialog waiting for an answer stays in front of the windows it blocks.
// On Wayland the compositor alone stacks windows, and raises whatever is
// clicked: a click on a blocked window would bury the dialog, and the
// window would ignore every click until the dialog was found. There, a
// blocked window that takes the focus hands it back to the dialog at once.
void keepWaitingDialogsInFront(QGuiApplication &app);

} // namespace tintorello::platform
