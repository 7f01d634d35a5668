/*
 * Placement helpers for the dialogs: plain and link labels created at designed coordinates, and a
 * dialog centred in its screen's usable area.
 */
#include "update/dialog_layout.h"

#include <QLabel>
#include <QScreen>

namespace tintorello::update {

QLabel *placeLabel(QWidget *parent, const char *name, const QString &text, QRect geometry)
{
    auto *label = new QLabel(parent);
    // Text from outside (the maker's site) is shown as it is, never as markup.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setObjectName(name);
    // An empty size, as in QRect(24, 16, 0, 0), means fit to the text: the label keeps that
    // top-left and takes its size hint.
    if (geometry.size().isEmpty())
        geometry.setSize(label->sizeHint());
    label->setGeometry(geometry);
    return label;
}

QLabel *placeLink(QWidget *parent, const char *name, const QString &text, const QString &address, QPoint place)
{
    QLabel *link = placeLabel(parent, name, QString(), QRect(place, QSize()));
    // Switched to rich text only here, after placeLabel set plain text; both parts are
    // HTML-escaped, so quotes or angle brackets in them cannot break the anchor.
    link->setTextFormat(Qt::RichText);
    link->setText(QStringLiteral("<a href=\"%1\">%2</a>").arg(address.toHtmlEscaped(), text.toHtmlEscaped()));
    // The tooltip keeps the raw address; the about box reads it back to open the link.
    link->setToolTip(address);
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    QFont bold = link->font();
    bold.setBold(true);
    link->setFont(bold);
    // Resized again because the bold font and the markup change the size hint placeLabel used.
    link->resize(link->sizeHint());
    return link;
}

void centreOnScreen(QWidget *dialog)
{
    // Available geometry leaves out task bars, so the dialog is centred in the usable part of its
    // own screen.
    const QRect screen = dialog->screen()->availableGeometry();
    QRect frame = dialog->frameGeometry();
    frame.moveCenter(screen.center());
    dialog->move(frame.topLeft());
}

} // namespace tintorello::update
