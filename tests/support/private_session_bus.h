#pragma once
// A session bus of the test's own, in a private folder and with a
// configuration that names no service folder: nothing installed on the
// machine (a desktop portal, a tray host) can be activated on it, so a test
// meets only the services it starts itself. The daemon ends with the object,
// or by itself after a few minutes should the test die.

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#ifndef PRIVATE_SESSION_BUS_CONFIG
#error "PRIVATE_SESSION_BUS_CONFIG names tests/support/private_session_bus.conf"
#endif

namespace tintorello::test {

class PrivateSessionBus {
public:
    PrivateSessionBus()
    {
        daemon.start("timeout", {"300", "dbus-daemon", "--config-file=" PRIVATE_SESSION_BUS_CONFIG,
                                 "--address=unix:dir=" + folder.path(), "--nofork", "--nopidfile", "--print-address"});
        if (daemon.waitForReadyRead(10000))
            busAddress = QString::fromUtf8(daemon.readLine()).trimmed();
    }
    ~PrivateSessionBus()
    {
        daemon.terminate(); // timeout passes it on to the daemon
        if (!daemon.waitForFinished(5000))
            daemon.kill();
    }
    PrivateSessionBus(const PrivateSessionBus &) = delete;
    PrivateSessionBus &operator=(const PrivateSessionBus &) = delete;

    // Empty when the daemon did not start.
    const QString &address() const { return busAddress; }
    QString errors() { return QString::fromLocal8Bit(daemon.readAllStandardError()); }

private:
    QTemporaryDir folder;
    QProcess daemon;
    QString busAddress;
};

} // namespace tintorello::test
