// The end of the Windows session (WM_QUERYENDSESSION) reaches Qt as a request
// to commit data; there is no SIGTERM to catch.

#include "platform/session_end.h"

#include <QGuiApplication>
#include <QSessionManager>

namespace tintorello::platform {

EndRequests::EndRequests(QObject *parent) : QObject(parent)
{
    connect(qGuiApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager &) { emit endRequested(); });
}

EndRequests::~EndRequests() = default;

} // namespace tintorello::platform
