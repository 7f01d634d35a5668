#pragma once
// Holds the pointer and the keyboard for one window while a pick runs:
// wherever the pointer is, a press goes to the pick, not to the program
// under it. Under X11 a grab of the window does it, and Qt delivers the
// presses to the window as usual (pointer_hold_qt.cpp). Windows lets a
// program capture the mouse only over its own windows, so a low-level hook
// takes the presses there and reports them (pointer_hold_windows.cpp).

#include <QObject>

class QWindow;

namespace tintorello::platform {

class PointerHold : public QObject {
    Q_OBJECT
public:
    explicit PointerHold(QObject *parent = nullptr) : QObject(parent) {}
    ~PointerHold() override { release(); }

    // True once the window holds both; false while another program keeps
    // them (try again later).
    bool hold(QWindow *window);
    void release();

signals:
    // A press the window itself did not get (Windows); the program under
    // the pointer did not get it either.
    void pressed(Qt::MouseButton button);

private:
    QWindow *holder = nullptr;
};

} // namespace tintorello::platform
