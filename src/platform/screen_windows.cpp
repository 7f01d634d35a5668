// The screen under Windows: the pointer in physical pixels from the system
// (Qt makes the process aware of each monitor's scale), the pixels through Qt.

#include "platform/screen_native.h"

#include <windows.h>

namespace tintorello::platform {
namespace {

class WindowsScreen final : public ScreenReader {
public:
    QPoint pointerPosition() override
    {
        POINT point{};
        return GetCursorPos(&point) ? QPoint(point.x, point.y) : QPoint();
    }

    void movePointer(QPoint position) override { SetCursorPos(position.x(), position.y()); }

    QImage capture(const QRect &area) override { return capturePhysical(area); }
};

} // namespace

std::unique_ptr<ScreenReader> openNativeScreen()
{
    return std::make_unique<WindowsScreen>();
}

} // namespace tintorello::platform
