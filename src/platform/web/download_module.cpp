/*
 * Finds the download plugin by trying each candidate folder in order, keeping the first instance
 * that implements TextDownloader.
 */
#include "platform/web/download_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QPluginLoader>

namespace tintorello::platform {
namespace {

constexpr const char *kModuleName = "tintorello_https";

TextDownloader *loadFrom(const QStringList &folders)
{
    for (const QString &folder : folders) {
        // A missing or unsuitable file gives null, so the next folder is tried.
        QPluginLoader loader(QDir(folder).filePath(QString::fromLatin1(kModuleName)));
        // The instance stays loaded for the rest of the run.
        if (auto *downloader = qobject_cast<TextDownloader *>(loader.instance()))
            return downloader;
    }
    return nullptr;
}

} // namespace

QStringList downloadModuleFolders(const QString &executableFolder)
{
    const QDir folder(executableFolder);
    return {folder.absolutePath(), QDir::cleanPath(folder.absoluteFilePath(QStringLiteral("../lib/tintorello")))};
}

TextDownloader *textDownloader()
{
    // Searched only on the first call; a null result is kept too, so the search is never repeated.
    static TextDownloader *const downloader = loadFrom(downloadModuleFolders(QCoreApplication::applicationDirPath()));
    return downloader;
}

} // namespace tintorello::platform
