// The screen under X11: the pointer straight from the X server.

#include "platform/screen_native.h"

#include <QGuiApplication>
#include <xcb/xcb.h>

#include <cstdlib>

namespace tintorello::platform {
namespace {

// The X server's pointer is in physical pixels; Qt's own position would be
// rounded to logical pixels on a scaled screen.
class X11Screen final : public ScreenReader {
public:
    X11Screen(xcb_connection_t *server, xcb_window_t rootWindow) : connection(server), root(rootWindow) {}

    QPoint pointerPosition() override
    {
        xcb_query_pointer_reply_t *reply =
            xcb_query_pointer_reply(connection, xcb_query_pointer(connection, root), nullptr);
        if (!reply)
            return {};
        const QPoint position(reply->root_x, reply->root_y);
        free(reply);
        return position;
    }

    void movePointer(QPoint position) override
    {
        xcb_warp_pointer(connection, XCB_NONE, root, 0, 0, 0, 0, int16_t(position.x()), int16_t(position.y()));
        xcb_flush(connection);
    }

    QImage capture(const QRect &area) override { return capturePhysical(area); }

private:
    xcb_connection_t *connection;
    xcb_window_t root;
};

} // namespace

std::unique_ptr<ScreenReader> openNativeScreen()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return nullptr;
    xcb_connection_t *connection = x11->connection();
    const xcb_screen_t *first = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    return first ? std::make_unique<X11Screen>(connection, first->root) : nullptr;
}

} // namespace tintorello::platform
