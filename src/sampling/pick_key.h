#pragma once
// The system-wide key that starts pick mode: its main-menu item, which says
// whether the key is held, and its setting. The key is held while the
// program runs and the item is checked.

#include "platform/global_key.h"
#include "settings/settings_part.h"

#include <QObject>

class QAction;

namespace tintorello {

class TPickKey : public QObject, public SettingsPart {
    Q_OBJECT
public:
    // item: the checkable menu item, owned by the menu.
    TPickKey(QAction *item, QObject *parent);

    bool held() const { return key.registered(); }
    void storeSettings(Settings &settings) const override;
    void restoreExtraKeys(const Settings &settings) override;

signals:
    void pressed();

private:
    void setWanted(bool on);
    void showState();

    QAction *item;
    platform::GlobalKey key;
    bool wanted = false; // the user's choice, kept even while another program holds the key
};

} // namespace tintorello
