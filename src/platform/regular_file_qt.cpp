/*
 * Turns Qt's path into the file system's bytes (UTF-8 on Windows, elsewhere QFile's local
 * encoding) and reads through them.
 */
#include "platform/regular_file.h"

#include <QFile>
#include <QString>

namespace tintorello::platform {

FileContents ReadRegularFile(const QString &path, std::size_t largest)
{
#ifdef Q_OS_WIN
    return ReadRegularFile(path.toStdString(), largest);
#else
    return ReadRegularFile(QFile::encodeName(path).toStdString(), largest);
#endif
}

} // namespace tintorello::platform
