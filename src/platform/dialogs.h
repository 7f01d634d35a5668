#pragma once
// The modal dialogs the program asks the user through. Widgets take a
// Dialogs& so that tests can answer them directly; the real ones are Qt's
// own (non-native, so they look the same everywhere and tests can find them).

#include <QColor>
#include <QFont>
#include <QString>
#include <optional>

class QWidget;

namespace tintorello::platform {

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Each returns nothing when the user cancels.
    virtual std::optional<QColor> askColor(QWidget *parent, const QColor &initial) = 0;
    virtual std::optional<QFont> askFont(QWidget *parent, const QFont &initial) = 0;
    virtual std::optional<QString> askText(QWidget *parent, const QString &title, const QString &prompt,
                                           const QString &proposed) = 0;
    virtual void showMessage(QWidget *parent, const QString &text) = 0;
};

// The program's dialogs, shared by every window.
Dialogs &standardDialogs();

} // namespace tintorello::platform
