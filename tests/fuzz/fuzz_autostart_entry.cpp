// The autostart entry's Exec line for any executable path: read back by the
// desktop entry rules (the string escapes, then the Exec quoting and field
// codes), as a desktop does, it runs exactly that path with "/autostart",
// and the path adds no line to the entry.

#include "fuzz_support.h"
#include "platform/autostart.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <optional>

using namespace tintorello;
using fuzz::require;

namespace {

// The string escapes of a desktop entry value: \s \n \t \r and \\.
std::optional<QString> unescapeString(const QString &value)
{
    QString text;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] != QLatin1Char('\\')) {
            text += value[i];
            continue;
        }
        if (++i == value.size())
            return std::nullopt;
        const qsizetype escape = QStringLiteral("sntr\\").indexOf(value[i]);
        if (escape < 0)
            return std::nullopt;
        text += QStringLiteral(" \n\t\r\\")[escape];
    }
    return text;
}

// The Exec value's arguments: blank-separated, double-quoted ones with
// backslash escapes inside, "%%" a plain '%' and any other field code refused.
std::optional<QStringList> execArguments(const QString &command)
{
    QStringList arguments;
    QString current;
    bool inQuotes = false, any = false;
    for (qsizetype i = 0; i < command.size(); ++i) {
        const QChar c = command[i];
        if (inQuotes && c == QLatin1Char('\\')) {
            if (++i == command.size())
                return std::nullopt;
            current += command[i];
        } else if (c == QLatin1Char('"')) {
            inQuotes = !inQuotes;
            any = true;
        } else if (c == QLatin1Char('%')) {
            if (++i == command.size() || command[i] != QLatin1Char('%'))
                return std::nullopt;
            current += c;
        } else if (c == QLatin1Char(' ') && !inQuotes) {
            if (any || !current.isEmpty())
                arguments << current;
            current.clear();
            any = false;
        } else {
            current += c;
        }
    }
    if (inQuotes)
        return std::nullopt;
    if (any || !current.isEmpty())
        arguments << current;
    return arguments;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString executable = QString::fromUtf8(fuzz::asText(data, size).data(), qsizetype(size));
    const std::optional<QString> written =
        platform::desktopEntryText(QStringLiteral("Tintorello"), executable, QStringLiteral("/autostart"));
    const bool fits = std::none_of(executable.begin(), executable.end(), [](QChar c) {
        return c.unicode() < 0x20 && c != QLatin1Char('\n') && c != QLatin1Char('\t') && c != QLatin1Char('\r');
    });
    require(written.has_value() == fits, "only a path with a control character without an escape writes no entry");
    if (!written)
        return 0;
    const QString &entry = *written;
    const QStringList lines = entry.split(QLatin1Char('\n'));
    require(lines.size() == 6 && lines.last().isEmpty(), "the path adds no line to the entry");
    for (const QChar c : entry)
        require(c == QLatin1Char('\n') || c.unicode() >= 0x20, "no control character is written raw");
    const QString execLine = lines[3];
    require(execLine.startsWith(QStringLiteral("Exec=")), "the Exec line stays in its place");
    const auto command = unescapeString(execLine.mid(5));
    require(command.has_value(), "the Exec value is a well-formed string");
    const auto arguments = execArguments(*command);
    require(arguments.has_value(), "the Exec value is a well-formed command");
    require(*arguments == QStringList{executable, QStringLiteral("/autostart")}, "the command runs that path");
    return 0;
}
