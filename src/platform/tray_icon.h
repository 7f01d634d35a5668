#pragma once
// The program's icon in the desktop's notification area (system tray).
// `Tray` is what the program needs of it; `SystemTray` is the real one.

#include <QObject>
#include <functional>
#include <memory>

class QIcon;
class QMenu;
class QSystemTrayIcon;

namespace tintorello::platform {

class Tray {
public:
    virtual ~Tray() = default;
    // True while the desktop runs a notification area that can show the icon.
    virtual bool available() const = 0;
    virtual void showIcon() = 0;
};

class SystemTray final : public QObject, public Tray {
    Q_OBJECT
public:
    // `menu` opens on a right click; `leftClick` runs on a left click.
    SystemTray(const QIcon &icon, const QString &hint, QMenu *menu, std::function<void()> leftClick, QObject *parent);
    ~SystemTray() override;

    bool available() const override;
    void showIcon() override;

private:
    QSystemTrayIcon *icon;
};

} // namespace tintorello::platform
