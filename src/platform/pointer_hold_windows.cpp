// The hold on Windows. SetCapture gives a window the mouse only over the
// program's own windows, so a low-level mouse hook swallows the presses
// (and their releases) everywhere and reports them; the window is brought
// to the foreground, where the keys go.

#include "platform/pointer_hold.h"

#include <QMetaObject>
#include <QWindow>

#include <windows.h>

namespace tintorello::platform {
namespace {

PointerHold *hookOwner = nullptr;
HHOOK mouseHook = nullptr;

// Runs on the thread that set the hook, between its messages.
LRESULT CALLBACK takePresses(int code, WPARAM message, LPARAM data)
{
    if (code == HC_ACTION && hookOwner) {
        Qt::MouseButton button = Qt::NoButton;
        switch (message) {
        case WM_LBUTTONDOWN:
            button = Qt::LeftButton;
            break;
        case WM_RBUTTONDOWN:
            button = Qt::RightButton;
            break;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
            return 1; // the release of a press taken here
        default:
            return CallNextHookEx(mouseHook, code, message, data);
        }
        QMetaObject::invokeMethod(
            hookOwner, [owner = hookOwner, button] { emit owner->pressed(button); }, Qt::QueuedConnection);
        return 1;
    }
    return CallNextHookEx(mouseHook, code, message, data);
}

} // namespace

bool PointerHold::hold(QWindow *window)
{
    if (holder)
        return true;
    mouseHook = SetWindowsHookExW(WH_MOUSE_LL, takePresses, GetModuleHandleW(nullptr), 0);
    if (!mouseHook)
        return false;
    hookOwner = this;
    holder = window;
    SetForegroundWindow(reinterpret_cast<HWND>(window->winId()));
    window->setKeyboardGrabEnabled(true);
    return true;
}

void PointerHold::release()
{
    if (!holder)
        return;
    holder->setKeyboardGrabEnabled(false);
    UnhookWindowsHookEx(mouseHook);
    mouseHook = nullptr;
    hookOwner = nullptr;
    holder = nullptr;
}

} // namespace tintorello::platform
