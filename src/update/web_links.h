#pragma once
// The maker's addresses, the read-me file, and how they are opened.

#include <QString>

class QWidget;

namespace tintorello::platform {
class Shell;
}

namespace tintorello::update {

// Shared by the update check and the about commands; tests point it at a
// local server and a shell that only records.
struct WebLinks {
    QString site;           // the maker's home page, without a trailing "/"
    QString supportAddress; // e-mail
    platform::Shell *shell;

    WebLinks();
    QString versionFileAddress() const { return site + QStringLiteral("/version/tintorello.txt"); }
    QString helpAddress() const { return site + QStringLiteral("/tintorello/help"); }
    QString mailAddress() const { return QStringLiteral("mailto:") + supportAddress; }
    // Hands an address or a file path to the default program; false on failure.
    bool open(const QString &address) const;
};

// readme.txt beside the executable, else in the installed documentation
// folder; when neither exists, the path beside the executable.
QString findReadme(const QString &executableFolder);

// A warning box with one OK button; it does not wait for the answer.
void showWarning(QWidget *parent, const QString &text);

} // namespace tintorello::update
