// Systems without the freedesktop desktop portal (Windows): the screen is
// always read directly, and a pick through the portal fails at once.

#include "platform/color_portal.h"

#include <QTimer>

namespace tintorello::platform {

struct ColorPortal::Bus {};

bool colorPortalAvailable()
{
    return false;
}

ColorPortal::ColorPortal(QObject *parent, const QString &) : QObject(parent) {}

ColorPortal::~ColorPortal() = default;

void ColorPortal::pickColor(const QString &)
{
    QTimer::singleShot(0, this, [this] { emit failed(QStringLiteral("这个系统没有桌面取色服务。颜色保持不变。")); });
}

void ColorPortal::onResponse(uint, const QVariantMap &) {}

void ColorPortal::listenTo(const QString &) {}

} // namespace tintorello::platform
