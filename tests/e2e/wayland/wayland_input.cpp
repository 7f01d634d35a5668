// The user's hands in the Wayland end-to-end test: one virtual pointer and
// one virtual keyboard that stay for the whole test, and activation tokens
// as a launcher asks for them. A seat whose only keyboard comes and goes
// (one per command, as wtype does) drops the focused window's focus and
// hands the next client no keymap, so both devices live as long as this
// process.
//
// Commands, one per line on stdin; each is answered on stdout once the
// compositor has handled it (after a round trip), so the script waits for
// states, never for time:
//   move X Y        the pointer to (X, Y) of the output
//   click [right]   press and release a button
//   key COMBO       e.g. ctrl+b, Escape, Return, shift+Tab
//   token           prints a new activation token
// Each answer is "ok", the token, or "error: ..." on one line.

#include "virtual-keyboard-unstable-v1-client-protocol.h"
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"
#include "xdg-activation-v1-client-protocol.h"

#include <linux/input-event-codes.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Filled by announce and outputMode during main's two round trips; main refuses to go on without
// seat, pointers, keyboards and a positive width, while activation may stay null because only
// newToken needs it and checks for it.
struct Globals {
    wl_seat *seat = nullptr;
    wl_output *output = nullptr;
    zwlr_virtual_pointer_manager_v1 *pointers = nullptr;
    zwp_virtual_keyboard_manager_v1 *keyboards = nullptr;
    xdg_activation_v1 *activation = nullptr;
    // Stay 0 until a mode event flagged as current arrives, which comes only after the output is
    // bound and the next round trip.
    int width = 0, height = 0; // of the output, in its own pixels
};

template <typename T> T *bind(wl_registry *registry, uint32_t name, const wl_interface *interface, uint32_t version)
{
    return static_cast<T *>(wl_registry_bind(registry, name, interface, version));
}

// Keeps only the mode flagged current, so an output that lists 1920x1080 (current) and 1280x720
// leaves width 1920 and height 1080.
void outputMode(void *data, wl_output *, uint32_t flags, int32_t width, int32_t height, int32_t)
{
    if (flags & WL_OUTPUT_MODE_CURRENT) {
        static_cast<Globals *>(data)->width = width;
        static_cast<Globals *>(data)->height = height;
    }
}
// The listener needs a function for each event that version 1 can send; geometry, done and scale
// carry nothing the test uses.
void outputGeometry(void *, wl_output *, int32_t, int32_t, int32_t, int32_t, int32_t, const char *, const char *,
                    int32_t)
{
}
void outputDone(void *, wl_output *) {}
void outputScale(void *, wl_output *, int32_t) {}
// Bound at version 1: the later events (name, description) never come.
const wl_output_listener kOutputListener = {.geometry = outputGeometry,
                                            .mode = outputMode,
                                            .done = outputDone,
                                            .scale = outputScale,
                                            .name = nullptr,
                                            .description = nullptr};

// Seat and output keep the first one announced because of the null checks; a manager announced
// twice is rebound and the later one kept.
void announce(void *data, wl_registry *registry, uint32_t name, const char *interface, uint32_t)
{
    auto &globals = *static_cast<Globals *>(data);
    const std::string_view which(interface);
    if (which == wl_seat_interface.name && !globals.seat)
        globals.seat = bind<wl_seat>(registry, name, &wl_seat_interface, 1);
    else if (which == wl_output_interface.name && !globals.output) {
        globals.output = bind<wl_output>(registry, name, &wl_output_interface, 1);
        // The listener goes on right after the bind so the mode events, which the compositor sends
        // in reply to the bind, have somewhere to land.
        wl_output_add_listener(globals.output, &kOutputListener, &globals);
    } else if (which == zwlr_virtual_pointer_manager_v1_interface.name)
        globals.pointers =
            bind<zwlr_virtual_pointer_manager_v1>(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1);
    else if (which == zwp_virtual_keyboard_manager_v1_interface.name)
        globals.keyboards =
            bind<zwp_virtual_keyboard_manager_v1>(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1);
    else if (which == xdg_activation_v1_interface.name)
        globals.activation = bind<xdg_activation_v1>(registry, name, &xdg_activation_v1_interface, 1);
}
// Globals that disappear are ignored; the test assumes they last the whole run.
void unannounce(void *, wl_registry *, uint32_t) {}
const wl_registry_listener kRegistryListener = {announce, unannounce};

// Event time in milliseconds on the monotonic clock, truncated to 32 bits, so it wraps after about
// 49.7 days.
uint32_t now()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return uint32_t(t.tv_sec * 1000 + t.tv_nsec / 1000000);
}

// The US keyboard, as the compositor and every client will read it.
class Keyboard {
public:
    // Compiles the keymap from names and hands its text to the compositor through a memfd, before
    // any key is sent.
    Keyboard(zwp_virtual_keyboard_manager_v1 *manager, wl_seat *seat)
        : context(xkb_context_new(XKB_CONTEXT_NO_FLAGS)),
          device(zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(manager, seat))
    {
        const xkb_rule_names names = {"evdev", "pc105", "us", "", ""};
        keymap = xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
        char *text = xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1);
        // The size counts the terminating NUL, so the reader gets a NUL-terminated keymap text.
        const size_t size = std::strlen(text) + 1;
        const int fd = memfd_create("keymap", MFD_CLOEXEC);
        if (fd < 0 || write(fd, text, size) != ssize_t(size))
            std::perror("keymap");
        zwp_virtual_keyboard_v1_keymap(device, XKB_KEYMAP_FORMAT_TEXT_V1, fd, uint32_t(size));
        close(fd);
        std::free(text);
    }

    // "ctrl+shift+a": the modifiers held while the last key is pressed.
    bool press(const std::string &combo)
    {
        uint32_t mods = 0;
        std::string rest = combo;
        // Peels "name+" prefixes one at a time; "ctrl+shift+a" gives the ctrl and shift bits and
        // leaves "a", while a '+' as the last character is kept as the key name rather than read
        // as a separator.
        for (size_t plus; (plus = rest.find('+')) != std::string::npos && plus + 1 < rest.size();) {
            const std::optional<uint32_t> mask = modifierMask(rest.substr(0, plus));
            if (!mask)
                return false;
            mods |= *mask;
            rest.erase(0, plus + 1);
        }
        const std::optional<xkb_keycode_t> code = keycodeOf(rest);
        if (!code)
            return false;
        // The modifiers are set just before the key and cleared right after, so they apply only to
        // this one key and no modifier stays held for the next command.
        zwp_virtual_keyboard_v1_modifiers(device, mods, 0, 0, 0);
        // xkb keycodes are evdev codes plus 8, and the protocol wants evdev codes.
        zwp_virtual_keyboard_v1_key(device, now(), *code - 8, WL_KEYBOARD_KEY_STATE_PRESSED);
        zwp_virtual_keyboard_v1_key(device, now(), *code - 8, WL_KEYBOARD_KEY_STATE_RELEASED);
        zwp_virtual_keyboard_v1_modifiers(device, 0, 0, 0, 0);
        return true;
    }

private:
    // Only ctrl, shift and alt are known; any other name, or one this keymap lacks, fails the
    // whole combo. The mask is one bit at the modifier's index in this keymap.
    std::optional<uint32_t> modifierMask(const std::string &name) const
    {
        const char *xkbName = name == "ctrl"    ? XKB_MOD_NAME_CTRL
                              : name == "shift" ? XKB_MOD_NAME_SHIFT
                              : name == "alt"   ? XKB_MOD_NAME_ALT
                                                : nullptr;
        const xkb_mod_index_t index = xkbName ? xkb_keymap_mod_get_index(keymap, xkbName) : XKB_MOD_INVALID;
        if (index == XKB_MOD_INVALID)
            return std::nullopt;
        return 1u << index;
    }

    // The first key whose unshifted symbol has this name.
    std::optional<xkb_keycode_t> keycodeOf(const std::string &name) const
    {
        // Case-insensitive, so "escape" and "return" name the same keysyms as "Escape" and
        // "Return".
        const xkb_keysym_t wanted = xkb_keysym_from_name(name.c_str(), XKB_KEYSYM_CASE_INSENSITIVE);
        if (wanted == XKB_KEY_NoSymbol)
            return std::nullopt;
        // Checks the level-0 symbol of layout 0 for each keycode from min to max and returns the
        // first match, so only keys whose unshifted symbol matches can be found.
        for (xkb_keycode_t code = xkb_keymap_min_keycode(keymap); code <= xkb_keymap_max_keycode(keymap); ++code) {
            const xkb_keysym_t *symbols = nullptr;
            if (xkb_keymap_key_get_syms_by_level(keymap, code, 0, 0, &symbols) > 0 && symbols[0] == wanted)
                return code;
        }
        return std::nullopt;
    }

    xkb_context *context;
    xkb_keymap *keymap = nullptr;
    zwp_virtual_keyboard_v1 *device;
};

// Shared with tokenDone through the listener's data pointer; done ends newToken's dispatch loop.
struct TokenWait {
    std::string token;
    bool done = false;
};
void tokenDone(void *data, xdg_activation_token_v1 *, const char *token)
{
    auto &wait = *static_cast<TokenWait *>(data);
    // The token is copied into a std::string here, so it stays with TokenWait after the callback
    // returns.
    wait.token = token;
    wait.done = true;
}
const xdg_activation_token_v1_listener kTokenListener = {tokenDone};

// Creates the virtual pointer and keyboard once, in the constructor, so both last as long as the
// process; globals must outlive it and must already hold the seat and both managers.
class Hands {
public:
    Hands(wl_display *display, Globals &globals)
        : display(display), globals(globals),
          pointer(zwlr_virtual_pointer_manager_v1_create_virtual_pointer(globals.pointers, globals.seat)),
          keyboard(globals.keyboards, globals.seat)
    {
    }

    // Only the first word picks the command. Every command but token ends with a round trip, so
    // "ok" means the compositor has handled the requests.
    std::string run(const std::string &line)
    {
        std::istringstream words(line);
        std::string command;
        words >> command;
        if (command == "move") {
            int x = -1, y = -1;
            // Bounds use the output size read at start-up; motion_absolute sends x and y together
            // with the width and height as extent, so "move 100 50" on 1920x1080 sends (100, 50)
            // out of (1920, 1080).
            if (!(words >> x >> y) || x < 0 || y < 0 || x >= globals.width || y >= globals.height)
                return "error: move X Y within the output";
            zwlr_virtual_pointer_v1_motion_absolute(pointer, now(), uint32_t(x), uint32_t(y), uint32_t(globals.width),
                                                    uint32_t(globals.height));
            zwlr_virtual_pointer_v1_frame(pointer);
        } else if (command == "click") {
            std::string which;
            words >> which;
            // Anything other than "right", including no word at all, clicks the left button.
            const uint32_t button = which == "right" ? BTN_RIGHT : BTN_LEFT;
            // Press and release each end with their own frame, so the compositor sees two separate
            // pointer events.
            for (const auto state : {WL_POINTER_BUTTON_STATE_PRESSED, WL_POINTER_BUTTON_STATE_RELEASED}) {
                zwlr_virtual_pointer_v1_button(pointer, now(), button, state);
                zwlr_virtual_pointer_v1_frame(pointer);
            }
        } else if (command == "key") {
            std::string combo;
            if (!(words >> combo) || !keyboard.press(combo))
                return "error: no such key: " + combo;
        } else if (command == "token") {
            // Returns at once because newToken has already waited for the compositor's answer.
            return newToken();
        } else {
            return "error: unknown command: " + command;
        }
        return wl_display_roundtrip(display) < 0 ? "error: the compositor went away" : "ok";
    }

private:
    // Asks for a token with no serial or surface and dispatches, blocking, until the done event
    // fills wait; the request object is destroyed only after the token arrives.
    std::string newToken()
    {
        if (!globals.activation)
            return "error: the compositor has no xdg-activation";
        TokenWait wait;
        xdg_activation_token_v1 *request = xdg_activation_v1_get_activation_token(globals.activation);
        xdg_activation_token_v1_add_listener(request, &kTokenListener, &wait);
        xdg_activation_token_v1_commit(request);
        while (!wait.done)
            if (wl_display_dispatch(display) < 0)
                return "error: the compositor went away";
        xdg_activation_token_v1_destroy(request);
        return wait.token;
    }

    wl_display *display;
    Globals &globals;
    zwlr_virtual_pointer_v1 *pointer;
    Keyboard keyboard;
};

} // namespace

int main()
{
    wl_display *display = wl_display_connect(nullptr);
    if (!display) {
        std::cerr << "wayland_input: no Wayland display\n";
        return 1;
    }
    Globals globals;
    wl_registry_add_listener(wl_display_get_registry(display), &kRegistryListener, &globals);
    // This first round trip delivers the globals and sends the binds.
    wl_display_roundtrip(display);
    wl_display_roundtrip(display); // the output's mode
    // xdg-activation is not required here; only the token command needs it.
    if (!globals.seat || !globals.pointers || !globals.keyboards || globals.width <= 0) {
        std::cerr << "wayland_input: the compositor lacks a seat, an output or the virtual input interfaces\n";
        return 1;
    }
    Hands hands(display, globals);
    // Waits until the compositor has created both devices and read the keymap, so "ready" means
    // input can be sent.
    if (wl_display_roundtrip(display) < 0)
        return 1;
    // std::endl flushes, so the driving script sees each line at once; the loop ends when stdin
    // closes.
    std::cout << "ready" << std::endl;
    for (std::string line; std::getline(std::cin, line);)
        std::cout << hands.run(line) << std::endl;
    wl_display_disconnect(display);
    return 0;
}
