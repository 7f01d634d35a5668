#pragma once
// Downloads through the helper program tintorello-fetch, run once per
// download, so the network and TLS libraries stay out of this process.

#include "platform/web/text_download.h"

#include <QStringList>

namespace tintorello::platform {

// Where the helper is looked for: beside the executable, then in the
// installed library folder.
QStringList fetchHelperFolders(const QString &executableFolder);

// The downloader, or nothing when the helper is missing.
TextDownloader *textDownloader();

} // namespace tintorello::platform
