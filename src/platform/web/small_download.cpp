/*
 * Fetches one file; a timer and a progress watch can abort it and record why, and the finished
 * handler reports that reason or else the reply's own result.
 */
#include "platform/web/small_download.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <memory>

namespace tintorello::platform {
namespace {

Result<QByteArray> ResultOf(QNetworkReply &reply)
{
    if (reply.error() != QNetworkReply::NoError)
        return Result<QByteArray>::fail(reply.errorString().toStdString());
    QByteArray body = reply.readAll();
    // Also checked here, in case the body grew past the limit without a progress report stopping
    // it.
    if (body.size() > kMaxDownloadBytes)
        return Result<QByteArray>::fail("the file is larger than expected");
    return Result<QByteArray>::ok(std::move(body));
}

} // namespace

void fetchSmallFile(QNetworkAccessManager &network, const QNetworkRequest &request, std::chrono::milliseconds timeout,
                    SmallFileDone done)
{
    // TLS errors are left unhandled on purpose: the reply then fails.
    QNetworkReply *reply = network.get(request);
    // Set when the download is cut short; the reply then finishes aborted.
    const auto stopReason = std::make_shared<std::string>();
    // The reason is stored before the abort so the finished handler reports it instead of the
    // reply's cancellation error.
    const auto stop = [reply, stopReason](const char *reason) {
        *stopReason = reason;
        reply->abort();
    };
    QTimer::singleShot(timeout, reply, [stop] { stop("no answer within the time allowed"); });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [stop](qint64 received, qint64) {
        // With a limit of 1 << 20, receiving 1,048,577 bytes stops the download.
        if (received > kMaxDownloadBytes)
            stop("the file is larger than expected");
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, stopReason, done = std::move(done)] {
        done(stopReason->empty() ? ResultOf(*reply) : Result<QByteArray>::fail(*stopReason));
        reply->deleteLater();
    });
}

} // namespace tintorello::platform
