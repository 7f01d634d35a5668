# shellcheck shell=bash
# A Wayland desktop of the test's own, for wayland.sh: sway on its headless
# backend (software rendering, no input devices, no X server), a session bus,
# pipewire and the desktop portal with its wlroots and GTK backends, all in
# the runtime folder $WORK/runtime and ended with the script. Nothing of the
# machine's own session is used. Needs an unprivileged user: sway refuses
# root.
#
# The output shows a picture of known colours (PICTURE_* below); the
# pointer is one transparent pixel, so that no picture the portal takes has
# the pointer in it.

readonly OUTPUT_SIZE=1280x720
# The picture: a grey desktop with three bands of known colours along its
# foot, clear of the windows, which open floating in the middle.
readonly DESKTOP_GREY=808080 BAND_Y=680
readonly BAND_COLOURS=(123456 C86432 A0F0E6) BAND_X=(100 640 1180)

SESSION_PIDS=()

enter_wayland_session()
{
    mkdir -m 700 "$WORK/home" "$WORK/runtime" "$WORK/tmp"
    export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/.config" XDG_DATA_HOME="$WORK/home/.local/share"
    export XDG_CACHE_HOME="$WORK/home/.cache" XDG_RUNTIME_DIR="$WORK/runtime" TMPDIR="$WORK/tmp"
    unset DISPLAY WAYLAND_DISPLAY SWAYSOCK I3SOCK DBUS_SESSION_BUS_ADDRESS SESSION_MANAGER XDG_SESSION_DESKTOP \
        DESKTOP_SESSION QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE XDG_ACTIVATION_TOKEN
    export XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=sway QT_QPA_PLATFORM=wayland
    export WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 WLR_HEADLESS_OUTPUTS=1
    write_blank_cursor_theme "$WORK/home/.local/share/icons/blank"
    export XCURSOR_PATH="$WORK/home/.local/share/icons" XCURSOR_THEME=blank XCURSOR_SIZE=24
    write_desktop_picture "$WORK/desktop.png"
    start_sway
    start_session_bus
    start_portal
}

# A cursor theme whose every pointer is one transparent pixel.
write_blank_cursor_theme()
{
    mkdir -p "$1/cursors"
    printf '[Icon Theme]\nName=blank\n' >"$1/index.theme"
    python3 - "$1/cursors" <<'PY'
import struct, sys, os
folder = sys.argv[1]
image = struct.pack('<9I', 36, 0xfffd0002, 1, 1, 1, 1, 0, 0, 0) + struct.pack('<I', 0)
data = b'Xcur' + struct.pack('<3I', 16, 0x10000, 1) + struct.pack('<3I', 0xfffd0002, 1, 28) + image
names = '''default left_ptr arrow top_left_arrow crosshair cross tcross text xterm ibeam pointer hand1 hand2
pointing_hand grab grabbing openhand closedhand move fleur all-scroll wait watch progress left_ptr_watch
not-allowed forbidden ew-resize ns-resize nwse-resize nesw-resize col-resize row-resize size_all size_hor
size_ver size_bdiag size_fdiag sb_h_double_arrow sb_v_double_arrow e-resize w-resize n-resize s-resize
ne-resize nw-resize se-resize sw-resize top_side bottom_side left_side right_side top_left_corner
top_right_corner bottom_left_corner bottom_right_corner help question_arrow whats_this copy alias
dnd-move dnd-copy dnd-link dnd-none dnd-no-drop no-drop context-menu cell vertical-text split_h split_v'''
for name in names.split():
    with open(os.path.join(folder, name), 'wb') as f:
        f.write(data)
PY
}

# The desktop picture as a PNG of the output's size, written without tools.
write_desktop_picture()
{
    python3 - "$1" "$OUTPUT_SIZE" "$DESKTOP_GREY" "$BAND_Y" "${BAND_COLOURS[*]}" <<'PY'
import struct, sys, zlib
path, size, grey, band_y, colours = sys.argv[1:6]
width, height = map(int, size.split('x'))
band_y = int(band_y)
rgb = lambda h: bytes.fromhex(h)
bands = [rgb(c) for c in colours.split()]
plain = rgb(grey) * width
third = width // len(bands)
banded = b''.join(c * (third if i < len(bands) - 1 else width - third * (len(bands) - 1)) for i, c in enumerate(bands))
rows = b''.join(b'\0' + (banded if y >= band_y - 40 else plain) for y in range(height))
def chunk(kind, body):
    return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body) & 0xffffffff)
png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0))
png += chunk(b'IDAT', zlib.compress(rows)) + chunk(b'IEND', b'')
open(path, 'wb').write(png)
PY
}

start_sway()
{
    mkdir -p "$XDG_CONFIG_HOME/sway"
    cat >"$XDG_CONFIG_HOME/sway/config" <<EOF
xwayland disable
output * mode $OUTPUT_SIZE position 0 0 bg $WORK/desktop.png fill
seat seat0 xcursor_theme blank 24
# A launcher's activation token brings a window to the front (sway's own
# default only marks it urgent).
focus_on_window_activation focus
for_window [app_id=".*"] floating enable
EOF
    sway -c "$XDG_CONFIG_HOME/sway/config" >"$WORK/sway.log" 2>&1 &
    SESSION_PIDS+=($!)
    local socket tries=$((WAIT_SECONDS * 10))
    until socket=$(compgen -G "$XDG_RUNTIME_DIR/wayland-[0-9]") && SWAYSOCK=$(compgen -G "$XDG_RUNTIME_DIR/sway-ipc.*.sock") &&
        swaymsg -s "$SWAYSOCK" -t get_version >/dev/null 2>&1; do
        kill -0 "${SESSION_PIDS[-1]}" 2>/dev/null || fail "sway ended at once: $(tail -5 "$WORK/sway.log")"
        tries=$((tries - 1))
        [ $tries -gt 0 ] || fail "sway did not start within $WAIT_SECONDS s: $(tail -5 "$WORK/sway.log")"
        sleep 0.1
    done
    export WAYLAND_DISPLAY=${socket##*/} SWAYSOCK
    wait_until "the desktop picture shows" desktop_shows_picture
}

desktop_shows_picture() { [ "$(output_pixel "${BAND_X[0]}" "$BAND_Y")" = "${BAND_COLOURS[0]}" ]; }

# A bus of the session's own, with the machine's installed services (the
# portal and its backends) activated on it, in this session's environment.
start_session_bus()
{
    dbus-daemon --session --address="unix:path=$XDG_RUNTIME_DIR/bus" --nofork --nopidfile --print-address \
        >"$WORK/bus" 2>"$WORK/bus.log" &
    SESSION_PIDS+=($!)
    wait_until "the session bus starts" test -s "$WORK/bus"
    DBUS_SESSION_BUS_ADDRESS=$(head -1 "$WORK/bus")
    export DBUS_SESSION_BUS_ADDRESS
}

# pipewire first: the wlroots backend ends without it. The portal is started
# with a call, and answers, before the first pick: a portal first started
# by a pick often hung.
start_portal()
{
    pipewire >"$WORK/pipewire.log" 2>&1 &
    SESSION_PIDS+=($!)
    wait_until "pipewire starts" test -S "$XDG_RUNTIME_DIR/pipewire-0"
    timeout "$WAIT_SECONDS" dbus-send --session --print-reply --dest=org.freedesktop.portal.Desktop \
        /org/freedesktop/portal/desktop org.freedesktop.DBus.Properties.Get \
        string:org.freedesktop.portal.Screenshot string:version >"$WORK/portal-version" 2>&1 ||
        fail "the desktop portal did not answer: $(cat "$WORK/portal-version")"
}

end_wayland_session()
{
    local pid
    for pid in "${SESSION_PIDS[@]}"; do
        kill -TERM "$pid" 2>/dev/null || true
    done
    # Services the bus started end with it; the document portal's mount goes first.
    if [ -n "${XDG_RUNTIME_DIR:-}" ] && mountpoint -q "$XDG_RUNTIME_DIR/doc" 2>/dev/null; then
        fusermount3 -u "$XDG_RUNTIME_DIR/doc" 2>/dev/null || true
    fi
}

# output_pixel X Y: the colour (RRGGBB) the output shows at X, Y.
output_pixel()
{
    timeout 10 grim -g "$1,$2 1x1" -t ppm - 2>/dev/null | tail -c 3 | od -An -tx1 | tr -d ' \n' | tr a-f A-F
}

# wait_until WHAT COMMAND...: polls COMMAND until it succeeds; fails with WHAT.
wait_until()
{
    local what=$1 tries=$((WAIT_SECONDS * 10))
    shift
    until "$@"; do
        tries=$((tries - 1))
        [ $tries -gt 0 ] || fail "$what: not within $WAIT_SECONDS s"
        sleep 0.1
    done
}
