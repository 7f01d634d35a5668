/*
 * Runs the update check as a small state machine around the optional pending. CheckNewVersion
 * starts a background fetch of the version file, or joins one already running, and finishCheck
 * clears it, reads the file and decides whether to show the dialog or stay quiet. A manual check
 * disables the check-update item, and each way a check can end enables it again: a failure, a
 * quiet Latest, or the result dialog closing. The startup flag lives in oCheckNewVersion and is
 * mirrored by the menu check mark.
 */
#include "update/update_check.h"

#include "platform/web/fetch_helper.h"
#include "update/update_dialog.h"
#include "update/web_links.h"

#include <QAction>
#include <QTimer>

namespace tintorello::update {

TUpdateCheck::TUpdateCheck(QWidget *owner, const UpdateMenu &items, const QString &runningVersion,
                           const WebLinks &webLinks)
    : QObject(owner), window(owner), mnuCheckUpdate(items.mnuCheckUpdate),
      CheckforNewVersiononStartup1(items.CheckforNewVersiononStartup1), version(runningVersion), links(webLinks)
{
    // Seeded from the action's check mark, so the field and the menu agree before any settings are
    // restored.
    oCheckNewVersion = CheckforNewVersiononStartup1->isChecked();
    connect(mnuCheckUpdate, &QAction::triggered, this, &TUpdateCheck::mnuCheckUpdateClick);
    // Any toggle, whether from the user or from setCheckAtStartup, keeps the field in step.
    connect(CheckforNewVersiononStartup1, &QAction::toggled, this, [this](bool on) { oCheckNewVersion = on; });
}

bool TUpdateCheck::checkAtStartup() const
{
    return oCheckNewVersion;
}

void TUpdateCheck::setCheckAtStartup(bool on)
{
    oCheckNewVersion = on;
    CheckforNewVersiononStartup1->setChecked(on);
}

void TUpdateCheck::mnuCheckUpdateClick()
{
    mnuCheckUpdate->setEnabled(false);
    CheckNewVersion(false);
}

void TUpdateCheck::scheduleStartupCheck()
{
    // The flag is read when the timer fires, not when it is scheduled, so turning it off within
    // the delay cancels that check.
    QTimer::singleShot(startupDelay, this, [this] {
        if (checkAtStartup())
            CheckNewVersion(true);
    });
}

void TUpdateCheck::CheckNewVersion(bool Silent)
{
    if (pending) {
        // The joined check stays silent only if both requests are: a menu click during a silent
        // startup check makes its result and its failures visible.
        pending->silent = pending->silent && Silent;
        return;
    }
    platform::TextDownloader *downloader = platform::textDownloader();
    if (!downloader) { // the download helper is missing beside the program
        failCheck(Silent);
        // Emitted here too, so a listener sees an end for every check that was started, even one
        // that never fetched.
        emit checkFinished();
        return;
    }
    pending = Pending{Silent};
    downloader->fetch(QUrl(links.versionFileAddress()), downloadOptions, this,
                      [this](const Result<QByteArray> &download) { finishCheck(download); });
}

void TUpdateCheck::finishCheck(const Result<QByteArray> &download)
{
    // Copied and reset before anything is shown, so a new check can start while the result dialog
    // is open.
    const Pending check = *pending;
    pending.reset();
    const UpdateNews news = download ? ReadVersionFile(download->toStdString(), version.toStdString()) : UpdateNews{};
    // An empty latest covers both a failed download and a text without a Version line.
    if (news.latest.empty()) { // no answer, or not a version file (an error page, say)
        failCheck(check.silent);
    } else if (!check.silent || news.verdict != Verdict::Latest) {
        showResult(news);
    } else {
        mnuCheckUpdate->setEnabled(true);
    }
    emit checkFinished();
}

void TUpdateCheck::failCheck(bool silent)
{
    mnuCheckUpdate->setEnabled(true);
    if (!silent)
        showWarning(window, QStringLiteral("Cannot connect to the internet.  Please check your connection."));
}

void TUpdateCheck::showResult(const UpdateNews &news)
{
    // The download link opens the site through links, which must outlive the dialog.
    auto *dialog = new TfrmCheckUpdate(window, version, news, [this] { links.open(links.site); });
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // finished, not destroyed, so the menu item comes back as soon as the dialog is closed.
    connect(dialog, &QDialog::finished, this, [this] { mnuCheckUpdate->setEnabled(true); });
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
}

} // namespace tintorello::update
