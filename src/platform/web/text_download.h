#pragma once
// Fetching a small text file over HTTPS. The download runs in a helper
// program (see fetch_helper.h), so the network libraries never load into
// this one.

#include "model/result.h"

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>

class QObject;

namespace tintorello::platform {

struct DownloadOptions {
    std::chrono::milliseconds timeout{10'000}; // for the whole download
    // Certificate authorities to trust instead of the system's; empty means
    // the system's (a test trusts its own authority only).
    QString caCertificatesFile;
};

using DownloadDone = std::function<void(Result<QByteArray>)>;

class TextDownloader {
public:
    virtual ~TextDownloader() = default;
    // Starts fetching an https address through the system proxy, always from
    // the server, with the system's certificate checks. `done` runs once, later,
    // in the event loop, unless `context` is destroyed first.
    virtual void fetch(const QUrl &url, const DownloadOptions &options, QObject *context, DownloadDone done) = 0;
};

} // namespace tintorello::platform
