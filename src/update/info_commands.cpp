#include "update/info_commands.h"

#include "update/fmabout.h"

#include <QAction>
#include <QMenu>

namespace tintorello::update {

TInfoCommands::TInfoCommands(QWidget *owner, QMenu *pupMain, const QString &runningVersion)
    : QObject(owner), window(owner), AboutTintorello1(pupMain->findChild<QAction *>("AboutTintorello1")),
      version(runningVersion)
{
    const auto connectItem = [this, pupMain](const char *name, void (TInfoCommands::*handler)()) {
        connect(pupMain->findChild<QAction *>(name), &QAction::triggered, this, handler);
    };
    connectItem("AboutTintorello1", &TInfoCommands::AboutTintorello1Click);
    connectItem("ShowHelpfile1", &TInfoCommands::ShowHelpfile1Click);
    connectItem("VisitDawnmothSoftwareWebsite1", &TInfoCommands::VisitDawnmothSoftwareWebsite1Click);
}

// One box at a time: the command stays disabled while it is open.
void TInfoCommands::AboutTintorello1Click()
{
    auto *box = new TfrmAbout(window, version, webLinks);
    box->setAttribute(Qt::WA_DeleteOnClose);
    AboutTintorello1->setEnabled(false);
    connect(box, &QObject::destroyed, this, [this] { AboutTintorello1->setEnabled(true); });
    box->setWindowModality(Qt::ApplicationModal);
    box->show();
}

// Failures are not reported.
void TInfoCommands::ShowHelpfile1Click()
{
    webLinks.open(webLinks.helpAddress());
}

void TInfoCommands::VisitDawnmothSoftwareWebsite1Click()
{
    if (!webLinks.open(webLinks.site))
        showWarning(window, QStringLiteral("以下链接无效：\n\r") + webLinks.site);
}

} // namespace tintorello::update
