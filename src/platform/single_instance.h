#pragma once
// Keeps one running copy per executable: a later plain start asks the first
// copy to come to the front and then ends. A local socket named after the
// executable's path (compared without regard to case) is the meeting point.

#include <QObject>
#include <QString>

class QLocalServer;

namespace tintorello::platform {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString &executablePath, QObject *parent = nullptr);

    // Asks a running copy to come to the front; true when one answered.
    bool raiseRunningCopy();
    // Registers this process as the running copy. A socket left behind by a
    // copy that crashed is removed first.
    bool listen();

    QString serverName() const { return name; }

signals:
    void raiseRequested();

private:
    void answer();

    QString name;
    QLocalServer *server = nullptr;
};

} // namespace tintorello::platform
