#include "platform/session_bus.h"

#ifdef TINTORELLO_SESSION_BUS
#include <QDBusConnection>
#endif

namespace tintorello::platform {

SessionBusWarmUp::SessionBusWarmUp()
{
#ifdef TINTORELLO_SESSION_BUS
    // Qt keeps the connection; a missing or unreachable bus fails at once.
    connecting = std::thread([] { QDBusConnection::sessionBus(); });
#endif
}

SessionBusWarmUp::~SessionBusWarmUp()
{
    if (connecting.joinable())
        connecting.join();
}

} // namespace tintorello::platform
