// The module that brings in QtNetwork: loaded only when a download runs.

#include "platform/web/text_download.h"

#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QObject>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTimer>

namespace tintorello::platform {
namespace {

// Any network or TLS error, including an abort by the timeout, becomes a failure with Qt's
// message; otherwise the whole body is the result.
Result<QByteArray> ResultOf(QNetworkReply *reply)
{
    if (reply->error() != QNetworkReply::NoError)
        return Result<QByteArray>::fail(reply->errorString().toStdString());
    return Result<QByteArray>::ok(reply->readAll());
}

// Sets a fixed user agent and forces a fetch from the network past any cache; a certificate file
// replaces the default authorities with only those it holds.
QNetworkRequest RequestFor(const QUrl &url, const DownloadOptions &options)
{
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Tintorello"));
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    if (!options.caCertificatesFile.isEmpty()) {
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        ssl.setCaCertificates(QSslCertificate::fromPath(options.caCertificatesFile));
        request.setSslConfiguration(ssl);
    }
    return request;
}

} // namespace

class HttpsDownloader final : public QObject, public TextDownloader {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TINTORELLO_TEXT_DOWNLOADER_IID)
    Q_INTERFACES(tintorello::platform::TextDownloader)

public:
    // Makes this process's network access follow the system proxy settings.
    HttpsDownloader() { QNetworkProxyFactory::setUseSystemConfiguration(true); }

    void fetch(const QUrl &url, const DownloadOptions &options, QObject *context, DownloadDone done) override
    {
        if (url.scheme() != QLatin1String("https")) {
            // Reported through the event loop so done still runs later, as with a real download,
            // and not at all if context is gone.
            QTimer::singleShot(0, context,
                               [done] { done(Result<QByteArray>::fail("only https addresses are fetched")); });
            return;
        }
        // TLS errors are left unhandled on purpose: the reply then fails.
        QNetworkReply *reply = network.get(RequestFor(url, options));
        // The timer is owned by the reply and dies with it; the abort ends the reply with an
        // error, which finished then reports.
        QTimer::singleShot(options.timeout, reply, [reply] { reply->abort(); });
        connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
        // Tied to context: if context is destroyed first, done never runs.
        connect(reply, &QNetworkReply::finished, context, [reply, done] { done(ResultOf(reply)); });
    }

private:
    QNetworkAccessManager network;
};

} // namespace tintorello::platform

#include "https_download_plugin.moc"
