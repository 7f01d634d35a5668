#include "platform/screen.h"

#include "platform/color_portal.h"
#include "platform/screen_native.h"
#include "platform/wayland_session.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <cmath>

namespace tintorello::platform {
namespace {

// Qt keeps a screen's top-left corner in device pixels and scales only
// its size, so both are known in physical pixels without private API.
QRect physicalGeometry(const QScreen *screen)
{
    const QRect logical = screen->geometry();
    return {logical.topLeft(), (QSizeF(logical.size()) * screen->devicePixelRatio()).toSize()};
}

QScreen *screenContaining(QPoint physical)
{
    for (QScreen *screen : QGuiApplication::screens())
        if (physicalGeometry(screen).contains(physical))
            return screen;
    return QGuiApplication::primaryScreen();
}

// The screen's grab takes logical coordinates relative to the screen and
// multiplies them by the scale factor; at 2x an odd physical position cannot
// be asked for directly, so a slightly larger rectangle is grabbed and cut.
QImage grabPhysical(QScreen *screen, const QRect &area)
{
    const QPoint relative = area.topLeft() - physicalGeometry(screen).topLeft();
    const qreal factor = screen->devicePixelRatio();
    const QPoint logical(int(std::floor(relative.x() / factor)), int(std::floor(relative.y() / factor)));
    const QPoint skip = relative - logical * factor;
    const int spare = factor == 1 ? 0 : 1; // a fractional factor rounds the size
    const int width = int(std::ceil((area.width() + skip.x()) / factor)) + spare;
    const int height = int(std::ceil((area.height() + skip.y()) / factor)) + spare;
    QImage grabbed = screen->grabWindow(0, logical.x(), logical.y(), width, height).toImage();
    grabbed.setDevicePixelRatio(1); // pixel for pixel, also when painted
    return grabbed.copy(QRect(skip, area.size()));
}

} // namespace

QImage capturePhysical(const QRect &area)
{
    QScreen *screen = screenContaining(area.center());
    const QRect onScreen = area.intersected(physicalGeometry(screen));
    if (onScreen == area)
        return grabPhysical(screen, area).convertToFormat(QImage::Format_RGB32);
    QImage result(area.size(), QImage::Format_RGB32);
    result.fill(Qt::black);
    if (onScreen.isEmpty())
        return result;
    QPainter painter(&result);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(onScreen.topLeft() - area.topLeft(), grabPhysical(screen, onScreen));
    return result;
}

ScreenAccess openScreenAccess()
{
    ScreenAccess access;
    if (!waylandSession()) {
        access.reader = openNativeScreen();
        if (access.reader)
            return access;
    }
    if (colorPortalAvailable()) {
        access.usePortal = true;
        return access;
    }
    access.unavailableReason =
        waylandSession()
            ? QStringLiteral("无法从屏幕取色：这是 Wayland 桌面，程序不能读取屏幕，而桌面也没有提供取色服务"
                             "（org.freedesktop.portal.Screenshot）。颜色保持不变。")
            : QStringLiteral("无法从屏幕取色：当前显示平台（%1）不能读取屏幕，也没有桌面取色服务"
                             "（org.freedesktop.portal.Screenshot）。颜色保持不变。")
                  .arg(QGuiApplication::platformName());
    return access;
}

} // namespace tintorello::platform
