#include "platform/autostart.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>

namespace tintorello::platform {
namespace {

QString entryPath(const QString &name)
{
    return autostartFolder() + QLatin1Char('/') + name + QStringLiteral(".desktop");
}

// One argument of an Exec line in double quotes. The quoting rule escapes
// '"', '`', '$' and '\' with a backslash; the string rule of the file then
// doubles every backslash, so a path's own backslash is written as four.
// A '%' would start a field code and is doubled; a line end, tab or
// carriage return is written as its string escape.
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
        else if (c == QLatin1Char('\t'))
            quoted += QStringLiteral("\\t");
        else if (c == QLatin1Char('\r'))
            quoted += QStringLiteral("\\r");
        else
            quoted += c;
    }
    return quoted + QLatin1Char('"');
}

// Other control characters have no escape in a desktop entry.
bool fitsAnEntry(const QString &text)
{
    return std::none_of(text.begin(), text.end(), [](QChar c) {
        return c.unicode() < 0x20 && c != QLatin1Char('\n') && c != QLatin1Char('\t') && c != QLatin1Char('\r');
    });
}

} // namespace

QString autostartFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/autostart");
}

std::optional<QString> desktopEntryText(const QString &name, const QString &executable, const QString &argument)
{
    if (!fitsAnEntry(executable))
        return std::nullopt;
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
    const std::optional<QString> text = desktopEntryText(name, executable, argument);
    if (!text || !QDir().mkpath(autostartFolder()))
        return;
    QSaveFile file(entryPath(name));
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(text->toUtf8());
    file.commit();
}

void deleteAutostartEntry(const QString &name)
{
    QFile::remove(entryPath(name));
}

} // namespace tintorello::platform
