#include "palette/palette_storage.h"

#include <QDir>
#include <QFile>

namespace tintorello {

Result<std::string> ReadWholeFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        const QString message =
            QStringLiteral("Cannot open file \"%1\". %2").arg(QDir::toNativeSeparators(path), file.errorString());
        return Result<std::string>::fail(message.toStdString());
    }
    return Result<std::string>::ok(file.readAll().toStdString());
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
    return QStringLiteral("Cannot create file \"%1\". %2").arg(QDir::toNativeSeparators(path), file.errorString());
}

std::optional<QString> ReplaceFile(const QString &path, std::string_view bytes)
{
    FileReplacement replacement(path);
    if (replacement.write(bytes) && replacement.commit())
        return std::nullopt;
    return replacement.error();
}

} // namespace tintorello
