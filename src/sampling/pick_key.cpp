/*
 * Ties a checkable menu item to a platform::GlobalKey. Toggling the item records the wish and
 * registers or unregisters the key, then showState resets the check mark to whether the key is
 * really held and sets the caption. Presses are forwarded as pressed. The setting stores the wish,
 * not the registration.
 */
#include "sampling/pick_key.h"

#include <QAction>
#include <QLoggingCategory>
#include <QSignalBlocker>

namespace tintorello {
namespace {

Q_LOGGING_CATEGORY(lcPickKey, "tintorello.pickkey")

} // namespace

TPickKey::TPickKey(QAction *menuItem, QObject *parent) : QObject(parent), item(menuItem)
{
    connect(&key, &platform::GlobalKey::pressed, this, &TPickKey::pressed);
    connect(item, &QAction::toggled, this, &TPickKey::setWanted);
    // At construction no key is registered, so the item starts unchecked until the settings are
    // restored.
    showState();
}

void TPickKey::setWanted(bool on)
{
    wanted = on;
    // The warning appears only where the platform supports the key but registration failed; on
    // unsupported platforms the caption explains instead.
    if (!on)
        key.unregisterKey();
    else if (!key.registerKey() && platform::GlobalKey::supported())
        qCWarning(lcPickKey, "%s is held by another program; pick mode has no system-wide key",
                  qUtf8Printable(platform::GlobalKey::keyName()));
    showState();
}

// Checked only while the key is held; the caption says why it is not.
void TPickKey::showState()
{
    const bool supported = platform::GlobalKey::supported();
    const QString name = platform::GlobalKey::keyName();
    // Blocking signals keeps setChecked from emitting toggled back into setWanted, so a refused
    // key unchecks the item without overwriting wanted.
    const QSignalBlocker quiet(item);
    item->setChecked(key.registered());
    item->setEnabled(supported);
    if (!supported)
        item->setText(QStringLiteral("全局取色快捷键：请在桌面设置中为“取色”操作设置快捷键"));
    else if (wanted && !key.registered())
        item->setText(QStringLiteral("全局取色快捷键 %1（已被其他程序占用）").arg(name));
    else
        item->setText(QStringLiteral("全局取色快捷键 %1").arg(name));
}

void TPickKey::storeSettings(Settings &settings) const
{
    settings.pickKey = wanted;
}

void TPickKey::restoreExtraKeys(const Settings &settings)
{
    // Restoring goes through setWanted, so the key is registered, or refused, right away.
    setWanted(settings.pickKey);
}

} // namespace tintorello
