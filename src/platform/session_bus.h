#pragma once
// Connecting to the session bus ahead of need. Qt's accessibility bridge on
// Linux connects to the session bus when the first widget is made, and waits
// for the connection; begun in the background while the fonts load, it is
// ready by then.

#include <thread>

namespace tintorello::platform {

class SessionBusWarmUp {
public:
    SessionBusWarmUp();  // begins connecting; the application object must exist
    ~SessionBusWarmUp(); // waits until the attempt has ended
    SessionBusWarmUp(const SessionBusWarmUp &) = delete;
    SessionBusWarmUp &operator=(const SessionBusWarmUp &) = delete;

private:
    std::thread connecting;
};

} // namespace tintorello::platform
