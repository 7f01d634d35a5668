#pragma once
// One small file fetched with QtNetwork and held to a size limit: the work
// of the download helper, apart from its command line.

#include "model/result.h"

#include <QByteArray>
#include <QNetworkRequest>
#include <chrono>
#include <functional>

class QNetworkAccessManager;

namespace tintorello::platform {

inline constexpr qint64 kMaxDownloadBytes = 1 << 20; // a version file is a few lines

using SmallFileDone = std::function<void(const Result<QByteArray> &)>;

// Starts the download. `done` runs once, later, in the event loop: with the
// file, or with the reason there is none (an error, no answer within
// `timeout`, more than kMaxDownloadBytes).
void fetchSmallFile(QNetworkAccessManager &network, const QNetworkRequest &request, std::chrono::milliseconds timeout,
                    SmallFileDone done);

} // namespace tintorello::platform
