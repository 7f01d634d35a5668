// The key under X11: a passive grab of Super+Shift+C on the root window, one
// for each state of Caps Lock and Num Lock, which must not stop it. The X
// server then sends the press to this program's connection, and Qt hands
// every event to the native filters before it looks at it.

#include "platform/global_key.h"
#include "platform/wayland_session.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <xcb/xcb.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <optional>

namespace tintorello::platform {
namespace {

constexpr xcb_keysym_t kKeysymC = 0x0063; // XK_c
constexpr uint16_t kModifiers = XCB_MOD_MASK_4 | XCB_MOD_MASK_SHIFT;
// Caps Lock and Num Lock (Mod2 on every common layout).
constexpr uint16_t kLocks = XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2;
constexpr std::array<uint16_t, 4> kLockStates = {0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2, kLocks};
constexpr uint8_t kBadAccess = 10;

struct Server {
    xcb_connection_t *connection = nullptr;
    xcb_window_t root = XCB_NONE;
};

// Under Xwayland a grab on the root window would hear the key only while an
// X11 window has the focus: no system-wide key.
std::optional<Server> x11Server()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb") || waylandSession())
        return std::nullopt;
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return std::nullopt;
    const xcb_screen_t *first = xcb_setup_roots_iterator(xcb_get_setup(x11->connection())).data;
    if (!first)
        return std::nullopt;
    return Server{x11->connection(), first->root};
}

// The key code that gives "c" without a modifier on the current layout.
std::optional<xcb_keycode_t> keycodeOfC(xcb_connection_t *connection)
{
    const xcb_setup_t *setup = xcb_get_setup(connection);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    const std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&std::free)> mapping(
        xcb_get_keyboard_mapping_reply(
            connection, xcb_get_keyboard_mapping(connection, setup->min_keycode, uint8_t(count)), nullptr),
        &std::free);
    if (!mapping || mapping->keysyms_per_keycode == 0)
        return std::nullopt;
    const xcb_keysym_t *keysyms = xcb_get_keyboard_mapping_keysyms(mapping.get());
    for (int k = 0; k < count; ++k)
        if (keysyms[k * mapping->keysyms_per_keycode] == kKeysymC)
            return xcb_keycode_t(setup->min_keycode + k);
    return std::nullopt;
}

} // namespace

class GlobalKey::Hold final : public QAbstractNativeEventFilter {
public:
    Hold(GlobalKey &key, Server x11, xcb_keycode_t code) : owner(key), server(x11), keycode(code)
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~Hold() override
    {
        QCoreApplication::instance()->removeNativeEventFilter(this);
        for (uint16_t locks : kLockStates)
            xcb_ungrab_key(server.connection, keycode, server.root, kModifiers | locks);
        xcb_flush(server.connection);
    }

    // Every grab or none: a combination another program holds means the
    // key is taken.
    bool grab() const
    {
        bool all = true;
        for (uint16_t locks : kLockStates) {
            const xcb_void_cookie_t cookie = xcb_grab_key_checked(server.connection, 1, server.root, kModifiers | locks,
                                                                  keycode, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
            if (xcb_generic_error_t *error = xcb_request_check(server.connection, cookie)) {
                all = all && error->error_code != kBadAccess;
                std::free(error);
            }
        }
        return all;
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7f) != XCB_KEY_PRESS)
            return false;
        const auto *press = static_cast<const xcb_key_press_event_t *>(message);
        if (press->event != server.root || press->detail != keycode || (press->state & 0xff & ~kLocks) != kModifiers)
            return false;
        emit owner.pressed();
        return true;
    }

private:
    GlobalKey &owner;
    Server server;
    xcb_keycode_t keycode;
};

GlobalKey::GlobalKey(QObject *parent) : QObject(parent) {}

GlobalKey::~GlobalKey() = default;

QString GlobalKey::keyName()
{
    return QStringLiteral("Super+Shift+C");
}

bool GlobalKey::supported()
{
    return x11Server().has_value();
}

bool GlobalKey::registerKey()
{
    if (held)
        return true;
    const std::optional<Server> server = x11Server();
    if (!server)
        return false;
    const std::optional<xcb_keycode_t> keycode = keycodeOfC(server->connection);
    if (!keycode)
        return false;
    auto hold = std::make_unique<Hold>(*this, *server, *keycode);
    if (!hold->grab())
        return false; // the hold ungrabs what it did get
    held = std::move(hold);
    return true;
}

void GlobalKey::unregisterKey()
{
    held.reset();
}

} // namespace tintorello::platform
