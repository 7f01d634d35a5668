#include "platform/autostart.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

namespace tintorello::platform {
namespace {

QString entryPath(const QString &name)
{
    return autostartFolder() + QLatin1Char('/') + name + QStringLiteral(".desktop");
}

// One argument of an Exec line in double quotes. The quoting rule escapes
// '"', '`', '$' and '\' with a backslash; the string rule of the file then
// doubles every backslash, so a path's own backslash is written as four.
// A '%' would start a field code and is doubled.
QString quotedExecArgument(const QString &argument)
{
    QString quoted = QStringLiteral("\"");
    for (const QChar c : argument) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$'))
            quoted += QStringLiteral("\\\\") + c;
        else if (c == QLatin1Char('\\'))
            quoted += QStringLiteral("\\\\\\\\");
        else if (c == QLatin1Char('%'))
            quoted += QStringLiteral("%%");
        else if (c == QLatin1Char('\n'))
            quoted += QStringLiteral("\\n");
        else
            quoted += c;
    }
    return quoted + QLatin1Char('"');
}

} // namespace

QString autostartFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/autostart");
}

QString desktopEntryText(const QString &name, const QString &executable, const QString &argument)
{
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=%1\n"
                          "Exec=%2 %3\n"
                          "Terminal=false\n")
        .arg(name, quotedExecArgument(executable), argument);
}

bool autostartEntryExists(const QString &name)
{
    return QFile::exists(entryPath(name));
}

// The autostart folder is a standard one: it is created when missing.
void writeAutostartEntry(const QString &name, const QString &executable, const QString &argument)
{
    if (!QDir().mkpath(autostartFolder()))
        return;
    QSaveFile file(entryPath(name));
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(desktopEntryText(name, executable, argument).toUtf8());
    file.commit();
}

void deleteAutostartEntry(const QString &name)
{
    QFile::remove(entryPath(name));
}

} // namespace tintorello::platform
