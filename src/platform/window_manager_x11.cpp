// X11: the move is asked for with _NET_WM_MOVERESIZE, naming the button
// actually held. Qt's startSystemMove always names button 1, so a move
// started with another button would go on until the next left click.
// The frame is read from _NET_FRAME_EXTENTS when asked for: Qt keeps the
// margins it first found, which are none when it looked before the window
// manager had framed the window.

#include "platform/window_manager.h"

#include <QGuiApplication>
#include <QPoint>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>
#include <vector>
#include <xcb/xcb.h>

namespace tintorello::platform {
namespace {

// _NET_WM_MOVERESIZE's actions and its source indication (a normal program).
constexpr std::uint32_t kMove = 8;
constexpr std::uint32_t kCancel = 11;
constexpr std::uint32_t kFromApplication = 1;

template <class T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

struct X11 {
    xcb_connection_t *connection = nullptr;
    xcb_window_t root = XCB_NONE;

    xcb_atom_t atom(const char *name) const
    {
        const Reply<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, true, std::uint16_t(std::strlen(name)), name),
                                  nullptr),
            &std::free);
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    bool supportedByWindowManager(xcb_atom_t wanted) const
    {
        const Reply<xcb_get_property_reply_t> reply(
            xcb_get_property_reply(
                connection, xcb_get_property(connection, false, root, atom("_NET_SUPPORTED"), XCB_ATOM_ATOM, 0, 4096),
                nullptr),
            &std::free);
        if (!reply || wanted == XCB_ATOM_NONE)
            return false;
        const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply.get()));
        const int count = xcb_get_property_value_length(reply.get()) / int(sizeof(xcb_atom_t));
        return std::find(atoms, atoms + count, wanted) != atoms + count;
    }

    // The window's 32-bit CARDINAL property of that name, when it holds `count` values.
    std::optional<std::vector<std::uint32_t>> cardinals(xcb_window_t window, const char *name,
                                                        std::uint32_t count) const
    {
        const Reply<xcb_get_property_reply_t> reply(
            xcb_get_property_reply(connection,
                                   xcb_get_property(connection, false, window, atom(name), XCB_ATOM_CARDINAL, 0, count),
                                   nullptr),
            &std::free);
        if (!reply || reply->type != XCB_ATOM_CARDINAL || reply->format != 32 || reply->value_len != count)
            return std::nullopt;
        const auto *values = static_cast<const std::uint32_t *>(xcb_get_property_value(reply.get()));
        return std::vector<std::uint32_t>(values, values + count);
    }

    // Where the pointer is, in the screen's own pixels.
    std::pair<int, int> pointer() const
    {
        const Reply<xcb_query_pointer_reply_t> reply(
            xcb_query_pointer_reply(connection, xcb_query_pointer(connection, root), nullptr), &std::free);
        return reply ? std::pair<int, int>{reply->root_x, reply->root_y} : std::pair<int, int>{0, 0};
    }

    // Where a point of the window (in its own pixels) is on the screen.
    std::pair<int, int> onScreen(xcb_window_t window, QPoint point) const
    {
        const Reply<xcb_translate_coordinates_reply_t> reply(
            xcb_translate_coordinates_reply(
                connection,
                xcb_translate_coordinates(connection, window, root, std::int16_t(point.x()), std::int16_t(point.y())),
                nullptr),
            &std::free);
        return reply ? std::pair<int, int>{reply->dst_x, reply->dst_y} : pointer();
    }

    // start: where the pointer was when the move began, on the screen.
    void sendMoveResize(xcb_window_t window, std::uint32_t action, std::uint32_t button,
                        std::pair<int, int> start) const
    {
        const auto [x, y] = start;
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = atom("_NET_WM_MOVERESIZE");
        event.data.data32[0] = std::uint32_t(x);
        event.data.data32[1] = std::uint32_t(y);
        event.data.data32[2] = action;
        event.data.data32[3] = button;
        event.data.data32[4] = kFromApplication;
        xcb_send_event(connection, false, root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&event));
        xcb_flush(connection);
    }
};

std::optional<X11> x11()
{
    const auto *native = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!native || !native->connection())
        return std::nullopt;
    xcb_connection_t *connection = native->connection();
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (!screen)
        return std::nullopt;
    return X11{connection, screen->root};
}

std::uint32_t buttonIndex(Qt::MouseButton button)
{
    switch (button) {
    case Qt::MiddleButton:
        return 2;
    case Qt::RightButton:
        return 3;
    default:
        return 1;
    }
}

} // namespace

bool startWindowManagerMove(QWindow *window, Qt::MouseButton button, QPointF pressInWindow)
{
    const std::optional<X11> server = x11();
    if (!server)
        return window->startSystemMove();
    if (!server->supportedByWindowManager(server->atom("_NET_WM_MOVERESIZE")))
        return false;
    // The window manager can only take the pointer once the press's grab is let go.
    xcb_ungrab_pointer(server->connection, XCB_CURRENT_TIME);
    // The move starts from the press, not from where the pointer is by now:
    // on a busy machine it has often moved on, and the window would lag
    // behind it by that much for the whole move.
    const auto id = xcb_window_t(window->winId());
    const QPoint pressed = (pressInWindow * window->devicePixelRatio()).toPoint();
    server->sendMoveResize(id, kMove, buttonIndex(button), server->onScreen(id, pressed));
    return true;
}

void cancelWindowManagerMove(QWindow *window)
{
    if (const std::optional<X11> server = x11())
        server->sendMoveResize(xcb_window_t(window->winId()), kCancel, 0, server->pointer());
}

std::optional<QMargins> windowManagerFrame(const QWindow *window)
{
    const std::optional<X11> server = x11();
    if (!server || !window->handle())
        return std::nullopt;
    const auto extents = server->cardinals(xcb_window_t(window->winId()), "_NET_FRAME_EXTENTS", 4);
    if (!extents)
        return std::nullopt;
    const qreal ratio = window->devicePixelRatio();
    const auto logical = [ratio](std::uint32_t pixels) { return qRound(pixels / ratio); };
    const auto &e = *extents; // left, right, top, bottom
    return QMargins(logical(e[0]), logical(e[2]), logical(e[1]), logical(e[3]));
}

} // namespace tintorello::platform
