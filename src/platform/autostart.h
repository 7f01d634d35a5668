#pragma once
// Starting the program when the user logs on: one per-user entry that runs
// the program's executable with an argument. On Linux (and other XDG
// desktops) it is the desktop entry "<name>.desktop" in the user's autostart
// folder; on Windows the value <name> under the user's Run key.

#include <QString>

#include <optional>

namespace tintorello::platform {

// The command the entry runs: the executable's full path in double quotes,
// a blank, then the argument.
inline QString autostartCommand(const QString &executable, const QString &argument)
{
    return QLatin1Char('"') + executable + QStringLiteral("\" ") + argument;
}

// True when the entry exists. Nothing is created to find out.
bool autostartEntryExists(const QString &name);
// Creates or replaces the entry. Failures are silent: the next start reads
// the real state.
void writeAutostartEntry(const QString &name, const QString &executable, const QString &argument);
void deleteAutostartEntry(const QString &name);

#ifndef Q_OS_WIN
// $XDG_CONFIG_HOME/autostart, or ~/.config/autostart when it is unset.
QString autostartFolder();
// The desktop entry's text. Its Exec line quotes the path by the desktop
// entry rules, so any path (blanks, quotes, "$", "%", backslashes, line
// ends) is run unchanged; none for a path with a control character that a
// desktop entry cannot hold (then no entry is written).
std::optional<QString> desktopEntryText(const QString &name, const QString &executable, const QString &argument);
#endif

} // namespace tintorello::platform
