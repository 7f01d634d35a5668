#pragma once
// The desktop's own colour picker (org.freedesktop.portal.Screenshot,
// PickColor) over D-Bus, for sessions where the program cannot read the
// screen itself (Wayland).

#include <QColor>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

namespace tintorello::platform {

// True when a desktop portal runs on (or can be started by) the session bus.
bool colorPortalAvailable();

// The colour of the portal's answer, whose channels run from 0 to 1 (any
// other number is held to the nearest end); none when one is not a number
// or infinite.
std::optional<QColor> portalColor(double red, double green, double blue);

class ColorPortal : public QObject {
    Q_OBJECT
public:
    // busAddress: a private bus instead of the session bus (tests).
    explicit ColorPortal(QObject *parent, const QString &busAddress = {});
    ~ColorPortal() override;

    // Asks the desktop to let the user pick; answers with one signal.
    // parentWindow is the portal's window identifier ("x11:<hex>" or empty).
    void pickColor(const QString &parentWindow);

signals:
    void picked(const QColor &color);
    void cancelled();
    void failed(const QString &reason);

private slots:
    void onResponse(uint response, const QVariantMap &results);

private:
    void listenTo(const QString &request);

    struct Bus;
    std::unique_ptr<Bus> bus;
    QString pendingRequest;
    int requests = 0;
};

} // namespace tintorello::platform
