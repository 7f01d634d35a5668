#pragma once
// The information commands of the main menu: the about box, the online
// help and the maker's web site.

#include "update/web_links.h"

#include <QObject>

class QAction;
class QWidget;

namespace tintorello::update {

// The about, help and web site items of the main menu.
struct InfoMenu {
    QAction *AboutTintorello1 = nullptr;
    QAction *ShowHelpfile1 = nullptr;
    QAction *VisitDawnmothSoftwareWebsite1 = nullptr;
};

class TInfoCommands final : public QObject {
    Q_OBJECT
public:
    TInfoCommands(QWidget *window, const InfoMenu &items, const QString &version);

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
