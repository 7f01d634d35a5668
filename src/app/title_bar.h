#pragma once
// Hiding and showing the main window's title bar from the main menu. Without
// it the window is frameless and still moves by dragging its panels.

#include "settings/settings_part.h"

#include <QObject>

class QAction;
class QWidget;

namespace tintorello {

class TTitleBar : public QObject, public SettingsPart {
    Q_OBJECT
public:
    // Runs ShowHideTitlebar1Click for the menu item ShowHideTitlebar1.
    TTitleBar(QWidget *window, QAction *ShowHideTitlebar1);

    // `showtitle`, as stored in the settings. Restoring false hides the title bar.
    bool showTitle() const { return showtitle; }
    void restoreShowTitle(bool shown);
    void storeSettings(Settings &settings) const override { settings.showtitle = showtitle; }
    void restoreExtraKeys(const Settings &settings) override { restoreShowTitle(settings.showtitle); }

    void HideTitlebar();
    void ShowTitlebar();
    void ShowHideTitlebar1Click();

private:
    QWidget *window;
    QAction *item;
    bool showtitle = true;
};

} // namespace tintorello
