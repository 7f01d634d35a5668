#pragma once
// The update check: the version file fetched from the maker's web site,
// compared with the running version, the verdict shown in TfrmCheckUpdate;
// on demand from the menu, and silently a while after the window is shown.
//
// The download runs in the background, so the window keeps responding
// however long the network takes; one check runs at a time.

#include "platform/web/text_download.h"
#include "settings/settings_part.h"
#include "update/version_file.h"

#include <QObject>
#include <QPointer>
#include <chrono>
#include <optional>

class QAction;
class QWidget;

namespace tintorello::update {

struct WebLinks;

// The update check's items of the main menu.
struct UpdateMenu {
    QAction *mnuCheckUpdate = nullptr;
    QAction *CheckforNewVersiononStartup1 = nullptr;
};

class TUpdateCheck final : public QObject, public SettingsPart {
    Q_OBJECT
public:
    TUpdateCheck(QWidget *window, const UpdateMenu &items, const QString &version, const WebLinks &links);

    // The stored setting "CheckNewVersion", kept here and shown by the check
    // mark of `CheckforNewVersiononStartup1`.
    bool checkAtStartup() const;
    void setCheckAtStartup(bool on);
    void storeSettings(Settings &settings) const override { settings.checkNewVersion = checkAtStartup(); }
    void restoreExtraKeys(const Settings &settings) override { setCheckAtStartup(settings.checkNewVersion); }

    void mnuCheckUpdateClick();
    // Silent: only a newer version is shown, failures are not.
    void CheckNewVersion(bool Silent);
    // Called whenever the window is shown: the silent check follows three
    // seconds later, so loading the network libraries and resolving the
    // site never compete with the window's start.
    void scheduleStartupCheck();
    bool checking() const { return pending.has_value(); }

    void setDownloadOptions(const platform::DownloadOptions &options) { downloadOptions = options; }
    void setStartupDelay(std::chrono::milliseconds delay) { startupDelay = delay; }

signals:
    void checkFinished();

private:
    void finishCheck(const Result<QByteArray> &download);
    void failCheck(bool silent);
    void showResult(const UpdateNews &news);

    QWidget *window;
    QAction *mnuCheckUpdate;
    QAction *CheckforNewVersiononStartup1; // shows oCheckNewVersion
    bool oCheckNewVersion = true;
    const QString version;
    const WebLinks &links;
    platform::DownloadOptions downloadOptions;
    std::chrono::milliseconds startupDelay{3000};
    // The check under way; a second request joins it (and makes it visible).
    struct Pending {
        bool silent;
    };
    std::optional<Pending> pending;
};

} // namespace tintorello::update
