/*
 * Connects the three information menu actions to their handlers. One opens an application-modal
 * but non-blocking about box. The other two open the help address or the site through the WebLinks
 * this object owns and lends to the about box.
 */
#include "update/info_commands.h"

#include "update/about_box.h"

#include <QAction>

namespace tintorello::update {

TInfoCommands::TInfoCommands(QWidget *owner, const InfoMenu &items, const QString &runningVersion)
    : QObject(owner), window(owner), AboutTintorello1(items.AboutTintorello1), version(runningVersion)
{
    connect(items.AboutTintorello1, &QAction::triggered, this, &TInfoCommands::AboutTintorello1Click);
    connect(items.ShowHelpfile1, &QAction::triggered, this, &TInfoCommands::ShowHelpfile1Click);
    connect(items.VisitDawnmothSoftwareWebsite1, &QAction::triggered, this,
            &TInfoCommands::VisitDawnmothSoftwareWebsite1Click);
}

// One box at a time: the command stays disabled while it is open.
void TInfoCommands::AboutTintorello1Click()
{
    auto *box = new TfrmAbout(window, version, webLinks);
    // Deleted on close, so the destroyed connection below fires when the box goes and re-enables
    // the command.
    box->setAttribute(Qt::WA_DeleteOnClose);
    AboutTintorello1->setEnabled(false);
    connect(box, &QObject::destroyed, this, [this] { AboutTintorello1->setEnabled(true); });
    box->setWindowModality(Qt::ApplicationModal);
    box->show();
}

// Failures are not reported.
void TInfoCommands::ShowHelpfile1Click()
{
    // The help address comes from webLinks, so it changes with whatever that object is set to.
    webLinks.open(webLinks.helpAddress());
}

void TInfoCommands::VisitDawnmothSoftwareWebsite1Click()
{
    // Only this failure is shown to the user, together with the address that failed.
    if (!webLinks.open(webLinks.site))
        showWarning(window, QStringLiteral("以下链接无效：\n\r") + webLinks.site);
}

} // namespace tintorello::update
