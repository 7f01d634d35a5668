#pragma once
// Reading the screen for the eyedropper. Positions and rectangles are in
// physical pixels of the virtual desktop, so on a scaled screen the pixel
// read is exactly the one under the pointer.

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <memory>

namespace tintorello::platform {

// Live access to the screen's pixels and the pointer. Tests feed a fixed
// image through the same interface.
class ScreenReader {
public:
    virtual ~ScreenReader() = default;
    virtual QPoint pointerPosition() = 0;
    virtual void movePointer(QPoint position) = 0;
    // The rectangle pixel for pixel (RGB32); parts off every screen are black.
    virtual QImage capture(const QRect &area) = 0;
};

// How this session lets the program sample the screen: live reading, the
// desktop's own colour picker, or neither (with the reason to tell the user).
struct ScreenAccess {
    std::unique_ptr<ScreenReader> reader;
    bool usePortal = false;
    QString unavailableReason;
};

// Decides from the platform and the session; the portal is asked whether it
// runs only here, so nothing of this happens before the first grab.
ScreenAccess openScreenAccess();

} // namespace tintorello::platform
