#include "platform/dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace tintorello::platform {
namespace {

class QtDialogs final : public Dialogs {
public:
    std::optional<QColor> askColor(QWidget *parent, const QColor &initial) override
    {
        QColor c = QColorDialog::getColor(initial, parent, QString(), QColorDialog::DontUseNativeDialog);
        if (!c.isValid())
            return std::nullopt;
        return c;
    }

    std::optional<QFont> askFont(QWidget *parent, const QFont &initial) override
    {
        bool ok = false;
        QFont f = QFontDialog::getFont(&ok, initial, parent, QString(), QFontDialog::DontUseNativeDialog);
        if (!ok)
            return std::nullopt;
        return f;
    }

    std::optional<QString> askText(QWidget *parent, const QString &title, const QString &prompt,
                                   const QString &proposed) override
    {
        bool ok = false;
        QString text = QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, proposed, &ok);
        if (!ok)
            return std::nullopt;
        return text;
    }

    void showMessage(QWidget *parent, const QString &text) override
    {
        QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), text, QMessageBox::Ok, parent);
        box.exec();
    }
};

} // namespace

Dialogs &standardDialogs()
{
    static QtDialogs dialogs;
    return dialogs;
}

} // namespace tintorello::platform
