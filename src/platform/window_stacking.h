#pragma once
// Keeping a window above the others.

class QWidget;

namespace tintorello::platform {

// Puts the window among the top-most ones or back among the normal ones.
// A window on screen stays where it is: it is neither hidden nor re-created,
// so its position, size and focus are untouched.
void setStaysOnTop(QWidget *window, bool onTop);

} // namespace tintorello::platform
