#include "palette/palette_storage.h"

#include "model/palette_file.h"
#include "model/quoted_text.h"

#include <QDir>
#include <QFile>

namespace tintorello {

Result<std::string> ReadWholeFile(const QString &path)
{
    const auto cannotOpen = [&path](const QString &reason) {
        return Result<std::string>::fail(
            CannotOpenFileMessage(QDir::toNativeSeparators(path).toStdString(), reason.toStdString()));
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return cannotOpen(file.errorString());
    // A device or a huge file must not hold up the window: at most one byte
    // more than a palette may have is read.
    const QByteArray bytes = file.read(qint64(kLargestPaletteFile) + 1);
    if (bytes.size() > qsizetype(kLargestPaletteFile))
        return cannotOpen(QString::fromUtf8(kPaletteTooLarge.data(), qsizetype(kPaletteTooLarge.size())));
    if (file.error() != QFileDevice::NoError)
        return cannotOpen(file.errorString());
    return Result<std::string>::ok(bytes.toStdString());
}

FileReplacement::FileReplacement(const QString &target) : path(target), file(target)
{
    // Writing in place would destroy the old file when the write fails half-way.
    file.setDirectWriteFallback(false);
}

bool FileReplacement::write(std::string_view bytes)
{
    if (!file.isOpen() && !file.open(QIODevice::WriteOnly))
        return false;
    const auto size = static_cast<qint64>(bytes.size());
    return file.write(bytes.data(), size) == size && file.flush();
}

bool FileReplacement::commit()
{
    return file.commit();
}

QString FileReplacement::error() const
{
    const std::string shownPath = EscapeControls(QDir::toNativeSeparators(path).toStdString());
    return QStringLiteral("Cannot create file \"%1\". %2").arg(QString::fromStdString(shownPath), file.errorString());
}

std::optional<QString> ReplaceFile(const QString &path, std::string_view bytes)
{
    FileReplacement replacement(path);
    if (replacement.write(bytes) && replacement.commit())
        return std::nullopt;
    return replacement.error();
}

} // namespace tintorello
