#include "platform/web/fetch_helper.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>
#include <memory>
#include <utility>

namespace tintorello::platform {
namespace {

#ifdef Q_OS_WIN
const QString kHelperName = QStringLiteral("tintorello-fetch.exe");
#else
const QString kHelperName = QStringLiteral("tintorello-fetch");
#endif
// The helper keeps the download's own time; this much more ends a helper
// that hangs anyway.
constexpr std::chrono::seconds kHelperGrace{5};

QStringList HelperArguments(const QUrl &url, const DownloadOptions &options)
{
    QStringList arguments{QStringLiteral("--timeout"), QString::number(options.timeout.count())};
    if (!options.caCertificatesFile.isEmpty())
        arguments << QStringLiteral("--ca") << options.caCertificatesFile;
    arguments << url.toString(QUrl::FullyEncoded);
    return arguments;
}

Result<QByteArray> ResultOf(QProcess &process)
{
    if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        return Result<QByteArray>::ok(process.readAllStandardOutput());
    const QByteArray reason = process.readAllStandardError().trimmed();
    return Result<QByteArray>::fail(reason.isEmpty() ? "the download helper failed" : reason.toStdString());
}

// A helper run that ends with its context. Its reports are cut off first,
// since the context is already partly destroyed by then; the helper is then
// killed and reaped, so no child outlives the program.
class HelperProcess final : public QProcess {
public:
    using QProcess::QProcess;
    ~HelperProcess() override
    {
        disconnect();
        if (state() == NotRunning)
            return;
        kill();
        waitForFinished(kReapWait);
    }

private:
    static constexpr int kReapWait = 1000; // ms; a killed process ends at once
};

class HelperDownloader final : public TextDownloader {
public:
    explicit HelperDownloader(QString helperPath) : helper(std::move(helperPath)) {}

    void fetch(const QUrl &url, const DownloadOptions &options, QObject *context, DownloadDone done) override
    {
        auto *process = new HelperProcess(context);
        // A helper that ran reports once by finishing; one that could not
        // start reports only the error.
        QObject::connect(process, &QProcess::finished, process, [process, done] {
            done(ResultOf(*process));
            process->deleteLater();
        });
        QObject::connect(process, &QProcess::errorOccurred, process, [process, done](QProcess::ProcessError error) {
            if (error != QProcess::FailedToStart)
                return;
            done(Result<QByteArray>::fail("the download helper could not be started"));
            process->deleteLater();
        });
        QTimer::singleShot(options.timeout + kHelperGrace, process, [process] { process->kill(); });
        process->setStandardInputFile(QProcess::nullDevice());
        process->start(helper, HelperArguments(url, options), QIODevice::ReadOnly);
    }

private:
    QString helper;
};

std::unique_ptr<TextDownloader> FindHelper(const QStringList &folders)
{
    for (const QString &folder : folders) {
        const QFileInfo helper(QDir(folder).filePath(kHelperName));
        if (helper.isFile() && helper.isExecutable())
            return std::make_unique<HelperDownloader>(helper.absoluteFilePath());
    }
    return nullptr;
}

} // namespace

QStringList fetchHelperFolders(const QString &executableFolder)
{
    const QDir folder(executableFolder);
    return {folder.absolutePath(), QDir::cleanPath(folder.absoluteFilePath(QStringLiteral("../lib/tintorello")))};
}

TextDownloader *textDownloader()
{
    static const std::unique_ptr<TextDownloader> downloader =
        FindHelper(fetchHelperFolders(QCoreApplication::applicationDirPath()));
    return downloader.get();
}

} // namespace tintorello::platform
