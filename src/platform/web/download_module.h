#pragma once
// Finds and loads the HTTPS download module on first use.

#include "platform/web/text_download.h"

#include <QStringList>

namespace tintorello::platform {

// Where the module is looked for: beside the executable, then in the
// installed library folder.
QStringList downloadModuleFolders(const QString &executableFolder);

// The loaded downloader, or nothing when the module is missing or broken.
TextDownloader *textDownloader();

} // namespace tintorello::platform
