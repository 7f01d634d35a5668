/*
 * Holds the maker's site, the support address and a shell, and builds the version-file, help and
 * mail addresses from them. Opens addresses and absolute file paths through that shell, finds the
 * read-me file, and shows a warning box that does not block.
 */
#include "update/web_links.h"

#include "maker.h"
#include "platform/dialogs.h"
#include "platform/web/shell.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>

namespace tintorello::update {

WebLinks::WebLinks()
    : site(QStringLiteral(TINTORELLO_MAKER_SITE)), supportAddress(QStringLiteral(TINTORELLO_SUPPORT_ADDRESS)),
      shell(&platform::standardShell())
{
    // Every trailing slash goes, so a site ending in "//" loses both, and helpAddress() then puts
    // exactly one slash before "tintorello/help".
    while (site.endsWith(QLatin1Char('/')))
        site.chop(1);
}

bool WebLinks::open(const QString &address) const
{
    // Only an absolute path becomes a local file URL; a relative path is parsed as a URL like any
    // other address.
    const bool isFile = QDir::isAbsolutePath(address);
    return shell->open(isFile ? QUrl::fromLocalFile(address) : QUrl(address));
}

QString findReadme(const QString &executableFolder)
{
    const QDir folder(executableFolder);
    const QString beside = folder.absoluteFilePath(QStringLiteral("readme.txt"));
    const QString installed =
        QDir::cleanPath(folder.absoluteFilePath(QStringLiteral("../share/doc/tintorello/readme.txt")));
    for (const QString &path : {beside, installed})
        if (QFileInfo(path).isFile())
            return path;
    // When neither file exists, the caller still gets a path it can name in a message.
    return beside;
}

void showWarning(QWidget *parent, const QString &text)
{
    QMessageBox *box = platform::newWarningBox(parent, text);
    // Nothing keeps the pointer, so the box deletes itself on closing; show() returns at once.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::ApplicationModal);
    box->show();
}

} // namespace tintorello::update
