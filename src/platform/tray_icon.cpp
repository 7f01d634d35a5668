#include "platform/tray_icon.h"

#include <QSystemTrayIcon>

namespace tintorello::platform {

SystemTray::SystemTray(const QIcon &image, const QString &hint, QMenu *menu, std::function<void()> leftClick,
                       QObject *parent)
    : QObject(parent), icon(new QSystemTrayIcon(image, this))
{
    icon->setToolTip(hint);
    icon->setContextMenu(menu);
    connect(icon, &QSystemTrayIcon::activated, this, [leftClick](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger)
            leftClick();
    });
}

SystemTray::~SystemTray() = default;

// Asked each time: a tray host may start or end while the program runs.
bool SystemTray::available() const
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void SystemTray::showIcon()
{
    icon->show();
}

} // namespace tintorello::platform
