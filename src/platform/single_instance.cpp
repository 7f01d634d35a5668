#include "platform/single_instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <unistd.h>

namespace tintorello::platform {
namespace {

constexpr int kConnectTimeoutMs = 1000;
constexpr int kAnswerTimeoutMs = 2000;
constexpr int kTurnTimeoutMs = 5000;
const QByteArray kRaise = "raise\n";
const QByteArray kRaised = "raised\n";

// One name per user and executable path.
QString serverNameFor(const QString &executablePath)
{
    const QString path = QFileInfo(executablePath).absoluteFilePath().toLower();
    const QByteArray digest = QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return QStringLiteral("tintorello-%1-%2").arg(getuid()).arg(QString::fromLatin1(digest));
}

} // namespace

SingleInstance::SingleInstance(const QString &executablePath, QObject *parent)
    : QObject(parent), name(serverNameFor(executablePath))
{
}

bool SingleInstance::claimOrRaise()
{
    QLockFile turn(QDir(QDir::tempPath()).filePath(name + QStringLiteral(".lock")));
    turn.tryLock(kTurnTimeoutMs); // a copy that holds it longer has hung: go ahead anyway
    if (raiseRunningCopy())
        return false;
    listen();
    return true;
}

bool SingleInstance::raiseRunningCopy()
{
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(kConnectTimeoutMs))
        return false;
    socket.write(kRaise);
    socket.flush();
    // The answer only confirms the request arrived; a copy that stopped
    // answering still holds the name, so it counts as running.
    socket.waitForReadyRead(kAnswerTimeoutMs);
    return true;
}

bool SingleInstance::listen()
{
    server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(name); // a stale socket of a crashed copy
    if (!server->listen(name))
        return false;
    connect(server, &QLocalServer::newConnection, this, &SingleInstance::answer);
    return true;
}

void SingleInstance::answer()
{
    while (QLocalSocket *socket = server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine())
                return;
            if (socket->readLine() == kRaise) {
                socket->write(kRaised);
                emit raiseRequested();
            }
            socket->disconnectFromServer();
        });
    }
}

} // namespace tintorello::platform
