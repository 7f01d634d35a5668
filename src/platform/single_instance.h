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

    // Either asks the running copy to come to the front and returns false,
    // or registers this process as the running copy and returns true. Two
    // copies starting at the same moment take turns, so only one registers.
    bool claimOrRaise();

    QString serverName() const { return name; }

signals:
    void raiseRequested();

private:
    bool raiseRunningCopy();
    bool listen();
    void answer();

    QString name;
    QLocalServer *server = nullptr;
};

} // namespace tintorello::platform
