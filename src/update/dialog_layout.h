#pragma once
// Helpers the two small dialogs share.

#include <QRect>
#include <QString>

class QLabel;
class QWidget;

namespace tintorello::update {

// A label at its designed place; a zero size means "as large as its text".
QLabel *placeLabel(QWidget *parent, const char *name, const QString &text, QRect geometry);
// A link label: `text` underlined in the link colour; its hint is `address`.
QLabel *placeLink(QWidget *parent, const char *name, const QString &text, const QString &address, QPoint place);
void centreOnScreen(QWidget *dialog);

} // namespace tintorello::update
