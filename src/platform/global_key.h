#pragma once
// The system-wide key that starts a pick wherever the focus is: a passive
// grab on the root window under X11 (global_key_x11.cpp), a registered hot
// key on Windows (global_key_windows.cpp). Wayland gives a client no such
// key; the desktop binds the desktop entry's action to one instead.

#include <QObject>
#include <QString>

#include <memory>

namespace tintorello::platform {

class GlobalKey : public QObject {
    Q_OBJECT
public:
    explicit GlobalKey(QObject *parent = nullptr);
    ~GlobalKey() override;

    // The key as users of this system name it.
    static QString keyName();
    // Whether this session can hold a key at all (asked before registering).
    static bool supported();

    // False when the session holds no keys or another program holds this one.
    bool registerKey();
    void unregisterKey();
    bool registered() const { return held != nullptr; }

signals:
    void pressed();

private:
    class Hold; // this system's grab while it is held
    std::unique_ptr<Hold> held;
};

} // namespace tintorello::platform
