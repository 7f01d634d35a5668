#pragma once
// The modal dialogs the program asks the user through. Widgets take a
// Dialogs& so that tests can answer them directly; the real ones are Qt's
// own (non-native, so they look the same everywhere and tests can find them).

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <optional>

class QMessageBox;
class QWidget;

namespace tintorello::platform {

// A file the user chose and the index of the filter it was chosen under.
struct FileChoice {
    QString path;
    int filter = 0;
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Each returns nothing when the user cancels.
    virtual std::optional<QColor> askColor(QWidget *parent, const QColor &initial) = 0;
    virtual std::optional<QFont> askFont(QWidget *parent, const QFont &initial) = 0;
    virtual std::optional<QString> askText(QWidget *parent, const QString &title, const QString &prompt,
                                           const QString &proposed) = 0;
    virtual void showMessage(QWidget *parent, const QString &text) = 0;
    // Files are chosen under name filters such as "Tintorello 调色板 (*.plt)";
    // the first filter is preselected, and a name typed without an extension
    // takes the selected filter's. Saving does not ask before replacing.
    virtual std::optional<FileChoice> askOpenFile(QWidget *parent, const QStringList &filters) = 0;
    virtual std::optional<FileChoice> askSaveFile(QWidget *parent, const QStringList &filters) = 0;
};

// The program's dialogs, shared by every window.
Dialogs &standardDialogs();

// A warning box with the program's name as its title and the text as plain
// text (messages quote file names and contents: never markup), wide enough
// for a window manager to show the whole title.
QMessageBox *newWarningBox(QWidget *parent, const QString &text);

} // namespace tintorello::platform
