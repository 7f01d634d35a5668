#pragma once
// The program's life in the notification area: the tray icon, the close
// rule (a close hides the program in the tray unless closing is allowed),
// Exit, the stay-in-tray option and starting at log-on.

#include "app/startup.h"
#include "settings/settings_part.h"

#include <QObject>
#include <functional>
#include <memory>

class QAction;
class QMenu;
class QWidget;

namespace tintorello {

namespace platform {
class Tray;
}

// The tray's items of the main menu; the menu is also the tray icon's.
struct TrayMenu {
    QMenu *menu = nullptr;
    QAction *StayinSystemTray1 = nullptr;
    QAction *RunonStartup1 = nullptr;
    QAction *Exit1 = nullptr;
};

class TTrayClosing : public QObject, public SettingsPart {
    Q_OBJECT
public:
    // Makes the tray icon with `menu` as its right-click menu and `leftClick`
    // run on a left click.
    using TrayMaker = std::function<std::unique_ptr<platform::Tray>(QMenu *menu, std::function<void()> leftClick)>;
    static TrayMaker systemTray();

    // Connects the items and sets RunonStartup1's mark from the autostart entry.
    TTrayClosing(QWidget *window, const TrayMenu &items, const StartupOptions &options, TrayMaker makeTray);
    ~TTrayClosing() override;

    // Shows the window, or with /autostart leaves the program in the tray.
    // The tray icon is made once the window has been drawn, or at once when
    // starting in the tray. Without a tray host /autostart shows the window:
    // nothing could bring it back.
    void startUp();

    bool allowClose() const { return AllowClose; }
    // The stay-in-tray option (the mark of StayinSystemTray1), as stored in the settings.
    bool stayInTray() const;
    void setStayInTray(bool stay);
    void storeSettings(Settings &settings) const override { settings.stayInTray = stayInTray(); }
    void restoreStoredProperties(const Settings &settings) override { setStayInTray(settings.stayInTray); }

    // The close rule, recomputed when the window is shown.
    void FormShow();
    // True when the close may go ahead; otherwise the program goes to the tray.
    bool FormCloseQuery();
    void HideApplication();
    void ShowApplication();
    void Exit1Click();
    void StayinSystemTray1Click();
    void RunonStartup1Click(bool checkedNow);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showTrayIcon();
    bool hasTray() const;
    void recomputeAllowClose();
    void trayIconClick();

    QWidget *window;
    const StartupOptions options;
    TrayMaker makeTray;
    QMenu *pupMain;
    QAction *StayinSystemTray1;
    QAction *RunonStartup1;
    std::unique_ptr<platform::Tray> tray;
    bool AllowClose = false;
};

} // namespace tintorello
