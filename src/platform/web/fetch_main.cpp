// tintorello-fetch: fetches one small file over HTTPS and writes it to
// standard output. The window runs it for the update check, so QtNetwork and
// the TLS libraries never load into the program that stays open all day.
//
// Usage: tintorello-fetch [--timeout MS] [--ca FILE] URL
// Status 0 with the file on standard output; 1 with the reason on standard
// error; 2 for a wrong command line.

#include "cli/untranslated_output.h"
#include "platform/web/small_download.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <cstdio>
#include <optional>

namespace {

using tintorello::Result;
using tintorello::platform::fetchSmallFile;

struct Request {
    QUrl url;
    int timeoutMs = 10'000;
    QString caCertificatesFile; // empty: the system's authorities
};

std::optional<Request> ParseArguments(QStringList arguments)
{
    Request request;
    while (!arguments.isEmpty() && arguments.front().startsWith(QLatin1Char('-'))) {
        const QString option = arguments.takeFirst();
        if (arguments.isEmpty())
            return std::nullopt; // every option takes a value
        const QString value = arguments.takeFirst();
        bool number = true;
        if (option == QLatin1String("--timeout"))
            request.timeoutMs = value.toInt(&number);
        else if (option == QLatin1String("--ca"))
            request.caCertificatesFile = value;
        else
            return std::nullopt;
        if (!number || request.timeoutMs <= 0)
            return std::nullopt;
    }
    if (arguments.size() != 1)
        return std::nullopt;
    request.url = QUrl(arguments.front(), QUrl::StrictMode);
    if (!request.url.isValid())
        return std::nullopt;
    return request;
}

QNetworkRequest NetworkRequestFor(const Request &request)
{
    QNetworkRequest network(request.url);
    network.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Tintorello"));
    network.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    if (!request.caCertificatesFile.isEmpty()) {
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        ssl.setCaCertificates(QSslCertificate::fromPath(request.caCertificatesFile));
        network.setSslConfiguration(ssl);
    }
    return network;
}

int Fail(const std::string &reason)
{
    std::fprintf(stderr, "%s\n", reason.c_str());
    return 1;
}

int Write(const QByteArray &body)
{
    if (std::fwrite(body.constData(), 1, static_cast<size_t>(body.size()), stdout) != static_cast<size_t>(body.size()) ||
        std::fflush(stdout) != 0)
        return Fail("cannot write the file to standard output");
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    tintorello::cli::leaveLineEndsAlone(); // the file's bytes, CR LF lines and all
    QCoreApplication app(argc, argv);
    constexpr const char *kUsage = "usage: tintorello-fetch [--timeout MS] [--ca FILE] URL\n";
    if (app.arguments().mid(1) == QStringList{QStringLiteral("--help")}) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    const std::optional<Request> request = ParseArguments(app.arguments().mid(1));
    if (!request) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (request->url.scheme() != QLatin1String("https"))
        return Fail("only https addresses are fetched");

    QNetworkProxyFactory::setUseSystemConfiguration(true);
    QNetworkAccessManager network;
    fetchSmallFile(network, NetworkRequestFor(*request), std::chrono::milliseconds(request->timeoutMs),
                   [](const Result<QByteArray> &file) { QCoreApplication::exit(file ? Write(*file) : Fail(file.error())); });
    return QCoreApplication::exec();
}
