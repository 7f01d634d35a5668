#pragma once
// Palette files on disk: read whole, and replaced whole. A save writes a
// temporary file beside the target and renames it over the target, so a
// failed or interrupted save leaves the previous file as it was.

#include "model/result.h"

#include <QSaveFile>
#include <QString>
#include <optional>
#include <string>
#include <string_view>

namespace tintorello {

// The file's bytes, or "Cannot open file "<path>". <reason>".
Result<std::string> ReadWholeFile(const QString &path);

// A replacement of one file, in two steps: write() fills a temporary file in
// the target's folder, commit() renames it over the target. Dropped before
// commit(), it leaves the target untouched and removes the temporary file.
class FileReplacement {
public:
    explicit FileReplacement(const QString &path);
    // Each returns false on failure; error() then says why.
    bool write(std::string_view bytes);
    bool commit();
    // "Cannot create file "<path>". <reason>"
    QString error() const;

private:
    QString path;
    QSaveFile file;
};

// Writes the bytes over the file at path as one step; the error message, if any.
std::optional<QString> ReplaceFile(const QString &path, std::string_view bytes);

} // namespace tintorello
