#pragma once
// The information commands of the main menu: the about box, the online
// help and the maker's web site.

#include "update/web_links.h"

#include <QObject>

class QAction;
class QMenu;
class QWidget;

namespace tintorello::update {

class TInfoCommands final : public QObject {
    Q_OBJECT
public:
    TInfoCommands(QWidget *window, QMenu *pupMain, const QString &version);

    WebLinks &links() { return webLinks; }

    void AboutTintorello1Click();
    void ShowHelpfile1Click();
    void VisitDawnmothSoftwareWebsite1Click();

private:
    QWidget *window;
    QAction *AboutTintorello1;
    const QString version;
    WebLinks webLinks;
};

} // namespace tintorello::update
