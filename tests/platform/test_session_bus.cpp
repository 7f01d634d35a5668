// The session bus connection begun at start-up: made in the background and
// kept for the first widget, or given up at once where there is no bus.
// Each test runs in a process of its own (Qt keeps one connection per process).

#include "platform/session_bus.h"
#include "support/private_session_bus.h"

#include <QDBusConnection>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tintorello::platform;

TEST(SessionBusWarmUp, LeavesTheConnectionReadyForTheFirstWidget)
{
    tintorello::test::PrivateSessionBus bus;
    ASSERT_FALSE(bus.address().isEmpty()) << "dbus-daemon did not start: " << bus.errors().toStdString();
    qputenv("DBUS_SESSION_BUS_ADDRESS", bus.address().toUtf8());

    { SessionBusWarmUp warmUp; }
    // Looked up by the name Qt gives it, so this does not connect by itself.
    EXPECT_TRUE(QDBusConnection(QStringLiteral("qt_default_session_bus")).isConnected());
}

TEST(SessionBusWarmUp, EndsWhenThereIsNoBus)
{
    const QTemporaryDir empty;
    qputenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + empty.filePath("no-bus")).toUtf8());

    { SessionBusWarmUp warmUp; } // returns: the attempt has ended
    EXPECT_FALSE(QDBusConnection::sessionBus().isConnected());
}
