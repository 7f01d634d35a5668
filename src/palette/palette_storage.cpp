/*
 * Reads a palette file whole through the platform's regular-file reader, turning each refusal into
 * a reason inside a "Cannot open file" message, and replaces a file whole through QSaveFile.
 * FileReplacement opens its temporary file on the first write, so several writes may precede
 * commit; ReplaceFile runs write then commit and returns the error text on failure.
 */
#include "palette/palette_storage.h"

#include "model/palette_file.h"
#include "model/quoted_text.h"
#include "platform/regular_file.h"

#include <QDir>
#include <QFile>

namespace tintorello {

Result<std::string> ReadWholeFile(const QString &path)
{
    // Files above kLargestPaletteFile come back refused as TooLarge instead of read.
    platform::FileContents contents = platform::ReadRegularFile(path, kLargestPaletteFile);
    std::string reason;
    switch (contents.refusal) {
    case platform::ReadRefusal::None:
        return Result<std::string>::ok(std::move(contents.bytes));
    case platform::ReadRefusal::NotRegular:
        reason = kNotAPaletteFile;
        break;
    case platform::ReadRefusal::TooLarge:
        reason = kPaletteTooLarge;
        break;
    // For these two refusals the reader's own reason text is passed on unchanged.
    case platform::ReadRefusal::CannotOpen:
    case platform::ReadRefusal::ReadFailed:
        reason = contents.reason;
        break;
    }
    return Result<std::string>::fail(CannotOpenFileMessage(QDir::toNativeSeparators(path).toStdString(), reason));
}

FileReplacement::FileReplacement(const QString &target) : path(target), file(target)
{
    // Writing in place would destroy the old file when the write fails half-way.
    file.setDirectWriteFallback(false);
}

bool FileReplacement::write(std::string_view bytes)
{
    // Only the first call opens the file; later calls add to the same temporary file.
    if (!file.isOpen() && !file.open(QIODevice::WriteOnly))
        return false;
    const auto size = static_cast<qint64>(bytes.size());
    // A short write or a failed flush both count as failure.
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
    // Commit runs only after a successful write; on either failure the replacement is dropped,
    // which leaves the target as it was.
    if (replacement.write(bytes) && replacement.commit())
        return std::nullopt;
    return replacement.error();
}

} // namespace tintorello
