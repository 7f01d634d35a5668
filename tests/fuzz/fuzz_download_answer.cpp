// What a web server answers the download helper: any bytes, then the end of
// the connection, from a real server on the loopback and through the real
// network stack. Every answer ends the download with the file or a reason,
// and never with a file over the limit.

#include "fuzz_support.h"
#include "platform/web/small_download.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QTcpServer>
#include <QTcpSocket>

using namespace tintorello;
using fuzz::require;

namespace {

// Answers every request with `answer` and closes the connection.
class AnsweringServer {
public:
    AnsweringServer()
    {
        require(server.listen(QHostAddress::LocalHost), "the server listens on the loopback");
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket *socket = server.nextPendingConnection())
                serve(socket);
        });
    }

    QUrl address() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/version.txt").arg(server.serverPort())); }
    QByteArray answer;

private:
    // The answer follows the whole request, so the client never writes to a
    // connection already closed.
    void serve(QTcpSocket *socket)
    {
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request = QByteArray()]() mutable {
            request += socket->readAll();
            if (!request.contains("\r\n\r\n"))
                return;
            socket->write(answer);
            socket->disconnectFromHost();
        });
    }

    QTcpServer server;
};

AnsweringServer *server = nullptr;
QNetworkAccessManager *network = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication application(*argc, *argv);
    static AnsweringServer answering;
    static QNetworkAccessManager access;
    server = &answering;
    network = &access;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // No cookie an answer set reaches the next one. The connection cache
    // stays: clearing it ends the manager's network thread, and Qt leaks what
    // that thread still held. The server closes every connection anyway.
    network->setCookieJar(new QNetworkCookieJar);
    server->answer = QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));

    // Qt never finishes some broken answers (a chunked body cut by the close,
    // say): the download's own time limit ends them, and a short one keeps
    // the target fast. Which way an answer ends does not matter here, so a
    // slow machine changes nothing the target checks.
    std::optional<Result<QByteArray>> download;
    platform::fetchSmallFile(*network, QNetworkRequest(server->address()), std::chrono::milliseconds(250),
                             [&download](const Result<QByteArray> &file) { download = file; });
    while (!download)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    if (*download)
        require((*download)->size() <= platform::kMaxDownloadBytes, "no file over the limit is taken");
    else
        require(!download->error().empty(), "a failed download says why");
    return 0;
}
