# shellcheck shell=bash
# Shared helpers of the end-to-end tests: they start the real tintorello on
# the X display in DISPLAY, drive it with xdotool and read what it shows
# from screenshots and from the X clipboard.
#
# A test script sources this file and calls `e2e_init "$@"` with the path of
# the binary as its first argument. Each script has an X server of its own
# (Xvfb on a display number it picks itself), so scripts run side by side.
# Every copy of the program it starts runs with a private HOME, XDG
# directories (the single-instance socket lives in the runtime folder) and
# TMPDIR, is bounded in time and is killed when the script ends.
#
# The program keeps its settings in a file beside its executable, so each
# script runs a private copy of it, and each start begins as a first run
# (without a settings file) unless the script sets KEEP_SETTINGS=1.

# Design of the main window (window-relative pixel coordinates); the test
# scripts use these too.
# shellcheck disable=SC2034
readonly MAIN_TITLE_REGEX='^Tintorello 1\.0$'
readonly MESSAGE_TITLE_REGEX='^Tintorello$'
readonly CLIENT_SIZE='486x282'
readonly SWATCH_X=10 SWATCH_Y=95 # low in pnlColor, clear of the display text
readonly CODE_BOX_X=3 CODE_BOX_Y=111
readonly DEFAULT_COLOUR=4169E1 # RGB 65, 105, 225

E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
readonly E2E_DIR
readonly APP_LIFETIME=${APP_LIFETIME:-120} # seconds; a copy left behind by a killed test dies by then
# Only how long a wait for a state may last before it fails: the sanitized
# program starts slowly on a loaded machine. A passing run never waits this long.
readonly WAIT_SECONDS=20

APP_PIDS=()
HELPER_PIDS=() # tools a script runs beside the program (a window manager, xev)

fail()
{
    echo "FAIL: $*" >&2
    save_failure_evidence
    exit 1
}

# e2e_init BINARY: checks the tools and the display, sets up the private
# environment and the clean-up trap.
e2e_init()
{
    APP=${1:-}
    [ -x "$APP" ] || fail "usage: $0 PATH-TO-TINTORELLO (got '${APP}')"
    local tool
    for tool in Xvfb xdotool xclip import xwininfo xprop pgrep timeout; do
        command -v "$tool" >/dev/null || fail "the tool '$tool' is missing (scripts/test installs it)"
    done
    # /usr/local/bin may hold a stand-in that only converts pictures.
    CONVERT=/usr/bin/convert
    [ -x "$CONVERT" ] || CONVERT=$(command -v convert) || fail "ImageMagick's convert is missing"

    WORK=$(mktemp -d "${TMPDIR:-/tmp}/tintorello-e2e.XXXXXX")
    trap cleanup EXIT
    start_x_server
    # Outside WORK, which only this user may enter: another user's copy of
    # the program (single_instance_per_user) runs from here too.
    APP_DIR=$(mktemp -d "${TMPDIR:-/tmp}/tintorello-e2e-bin.XXXXXX")
    chmod 755 "$APP_DIR"
    cp "$APP" "$APP_DIR/tintorello"
    APP=$APP_DIR/tintorello
    SETTINGS_FILE=$APP_DIR/Tintorello.ini
    enter_private_session
    APP_LOG="$WORK/app.log"
}

# enter_private_session: a home, XDG folders, runtime folder and TMPDIR of
# the script's own in WORK, and none of the machine's desktop session.
enter_private_session()
{
    mkdir -m 700 "$WORK/home" "$WORK/runtime" "$WORK/tmp"
    export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/.config" XDG_DATA_HOME="$WORK/home/.local/share"
    export XDG_CACHE_HOME="$WORK/home/.cache" XDG_RUNTIME_DIR="$WORK/runtime" TMPDIR="$WORK/tmp"
    # Nothing of the machine's own desktop session: its bus (an address that
    # leads nowhere, so libdbus starts none either), portal, session manager,
    # compositor or theme. A script that wants a bus starts its own.
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$WORK/runtime/no-bus" XDG_SESSION_TYPE=x11
    unset SESSION_MANAGER WAYLAND_DISPLAY XDG_CURRENT_DESKTOP XDG_SESSION_DESKTOP DESKTOP_SESSION \
        QT_QPA_PLATFORM QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE
}

# start_x_server: an Xvfb of this script's own; it picks a free display
# number itself and reports it, so scripts started together never collide.
start_x_server()
{
    # -noreset: without it the server resets whenever its last client leaves.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$WORK/display" >"$WORK/xvfb.log" 2>&1 &
    XVFB_PID=$!
    local tries=100
    until [ -s "$WORK/display" ]; do
        kill -0 "$XVFB_PID" 2>/dev/null || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
        tries=$((tries - 1))
        [ $tries -gt 0 ] || fail "Xvfb did not report its display within 10 s"
        sleep 0.1
    done
    export DISPLAY=":$(head -1 "$WORK/display")"
    timeout 5 xdotool getdisplaygeometry >/dev/null 2>&1 || fail "the X display '$DISPLAY' does not answer"
}

cleanup()
{
    local pid
    for pid in "${HELPER_PIDS[@]}"; do
        kill -TERM "$pid" 2>/dev/null || true
    done
    for pid in "${APP_PIDS[@]}"; do
        kill -TERM "$pid" 2>/dev/null || true
    done
    for pid in "${APP_PIDS[@]}"; do
        wait_until_gone "$pid" 3 || kill -KILL "$pid" 2>/dev/null || true
    done
    [ -z "${XVFB_PID:-}" ] || kill "$XVFB_PID" 2>/dev/null || true
    rm -rf "$WORK" "${APP_DIR:-}"
}

# Keeps a screenshot and the program's output beside the test's working
# directory, so that a failure can be looked at afterwards.
save_failure_evidence()
{
    [ -n "${WORK:-}" ] && [ -d "$WORK" ] || return 0
    local base
    base="$PWD/$(basename "$0" .sh)-failure"
    timeout 5 import -window root "$base.png" 2>/dev/null && echo "screenshot: $base.png" >&2
    [ -s "$APP_LOG" ] && cp "$APP_LOG" "$base.log" && echo "program output: $base.log" >&2
    return 0
}

# start_private_bus: a session bus of the script's own until it ends, in the
# runtime folder, whose configuration names no service folder (nothing
# installed on the machine can be activated on it); exports its address.
start_private_bus()
{
    command -v dbus-daemon >/dev/null || fail "dbus-daemon is missing (scripts/test installs dbus-daemon)"
    timeout "$APP_LIFETIME" dbus-daemon --config-file="$E2E_DIR/../support/private_session_bus.conf" \
        --address="unix:dir=$XDG_RUNTIME_DIR" --nofork --nopidfile --print-address >"$WORK/bus" 2>"$WORK/bus.log" &
    HELPER_PIDS+=($!)
    wait_for_content "$WORK/bus" "$WAIT_SECONDS" "the private session bus did not start: $(cat "$WORK/bus.log")"
    DBUS_SESSION_BUS_ADDRESS=$(head -1 "$WORK/bus")
    export DBUS_SESSION_BUS_ADDRESS
}

# start_window_manager: runs openbox on the display until the script ends
# and waits until it manages windows (the other scripts run without one).
start_window_manager()
{
    command -v openbox >/dev/null || fail "the window manager openbox is missing (scripts/test installs it)"
    openbox --sm-disable >>"$WORK/openbox.log" 2>&1 &
    local wm=$! tries=$((WAIT_SECONDS * 10)) check
    HELPER_PIDS+=("$wm")
    while :; do
        kill -0 "$wm" 2>/dev/null ||
            fail "openbox ended at once (is another window manager running?): $(cat "$WORK/openbox.log")"
        # The check window of a window manager that ended may still be named
        # on the root window; only a live one answers with its name.
        check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | awk '/window id/ { print $NF }')
        [ -z "$check" ] || ! xprop -id "$check" _NET_WM_NAME 2>/dev/null | grep -q Openbox || return 0
        tries=$((tries - 1))
        [ $tries -gt 0 ] || fail "openbox did not take over the display within $WAIT_SECONDS s"
        sleep 0.1
    done
}

# wait_for_content FILE SECONDS WHAT: fails with WHAT unless FILE has
# something in it within SECONDS.
wait_for_content()
{
    local tries=$(($2 * 10))
    until [ -s "$1" ]; do
        tries=$((tries - 1))
        [ $tries -gt 0 ] || fail "$3 within $2 s"
        sleep 0.1
    done
}

# wait_until_gone PID SECONDS: true once PID has ended.
wait_until_gone()
{
    local pid=$1 tries=$(($2 * 10))
    while kill -0 "$pid" 2>/dev/null; do
        tries=$((tries - 1))
        [ $tries -gt 0 ] || return 1
        sleep 0.1
    done
}

grandchild_of()
{
    local child
    child=$(pgrep -P "$1") && pgrep -P "$child"
}

# What the program runs under, and how its own process is found once the
# subshell GUARD started it under timeout: tests/windows/lib.sh sets both
# for the Windows build under Wine.
APP_RUNNER=()
app_process_of() { grandchild_of "$1"; }

# start_app ARGS...: starts a copy in the background and sets APP_PID to the
# program's own process id (the one its windows carry). The copy runs under
# timeout in a subshell that records its exit status.
start_app()
{
    forget_settings
    (
        timeout -s KILL "$APP_LIFETIME" "${APP_RUNNER[@]}" "$APP" "$@"
        echo $? >"$WORK/status.$BASHPID"
    ) >>"$APP_LOG" 2>&1 &
    local guard=$! tries=$((WAIT_SECONDS * 10))
    APP_GUARD=$guard
    APP_PID=
    until APP_PID=$(app_process_of "$guard"); do
        kill -0 "$guard" 2>/dev/null ||
            fail "tintorello ${*:-(no arguments)} should keep running, it ended at once with status" \
                "$(cat "$WORK/status.$guard" 2>/dev/null || echo unknown)"
        tries=$((tries - 1))
        [ $tries -gt 0 ] || fail "tintorello ${*:-(no arguments)} did not start within $WAIT_SECONDS s"
        sleep 0.1
    done
    APP_PIDS+=("$APP_PID")
}

# app_status: the exit status of the copy start_app started last, once it
# has ended (its guard writes the status file just after).
app_status()
{
    local tries=50
    until [ -s "$WORK/status.$APP_GUARD" ]; do
        tries=$((tries - 1))
        [ $tries -gt 0 ] || fail "no exit status of tintorello (pid $APP_PID)"
        sleep 0.1
    done
    cat "$WORK/status.$APP_GUARD"
}

# expect_ended_promptly PID WHAT: the program must end within a second of
# being asked to, with status 0. Its windows (the tray icon's too) go as its
# main function ends; after that a sanitized build still runs the leak
# check, which takes a few hundred milliseconds and more on a loaded
# machine, so the process itself is given a little longer.
expect_ended_promptly()
{
    local tries=10
    while [ -n "$(timeout 5 xdotool search --pid "$1" 2>/dev/null || true)" ]; do
        tries=$((tries - 1))
        [ $tries -gt 0 ] || fail "$2: the program should end within a second"
        sleep 0.1
    done
    wait_until_gone "$1" 3 || fail "$2: the process lingers after its windows went"
    expect_eq 0 "$(app_status)" "$2: the exit status"
}

# run_app_to_end SECONDS ARGS...: runs a copy in the foreground; sets APP_STATUS
# to its exit status (124 when it was still running after SECONDS).
run_app_to_end()
{
    local seconds=$1
    shift
    forget_settings
    APP_STATUS=0
    timeout -s KILL "$seconds" "${APP_RUNNER[@]}" "$APP" "$@" >>"$APP_LOG" 2>&1 || APP_STATUS=$?
    [ "$APP_STATUS" -ne 137 ] || APP_STATUS=124
}

forget_settings()
{
    [ -n "${KEEP_SETTINGS:-}" ] || rm -f "$SETTINGS_FILE"
}

stop_app()
{
    kill -TERM "$1" 2>/dev/null || true
    wait_until_gone "$1" 5 || kill -KILL "$1" 2>/dev/null || true
    wait_until_gone "$1" 5 || fail "tintorello (pid $1) did not end"
}

kill_app_hard()
{
    kill -KILL "$1"
    wait_until_gone "$1" 5 || fail "tintorello (pid $1) survived kill -9"
}

# visible_windows PID [TITLE-REGEX]: ids of the process's mapped windows
# (popups included when no title is given: they carry the process id too).
visible_windows()
{
    if [ -n "${2:-}" ]; then
        timeout 5 xdotool search --all --onlyvisible --pid "$1" --name "$2" 2>/dev/null || true
    else
        timeout 5 xdotool search --onlyvisible --pid "$1" 2>/dev/null || true
    fi
}

# find_window SEARCH-ARGS...: waits until xdotool's search finds a window
# and prints the first one's id; false when none shows within WAIT_SECONDS.
# A search ends at once when a window it looks at goes away meanwhile (X's
# BadWindow, while other windows come and go), so each is simply tried again.
find_window()
{
    local id tries=$((WAIT_SECONDS * 10))
    until id=$(timeout 5 xdotool search "$@" 2>/dev/null | head -1) && [ -n "$id" ]; do
        tries=$((tries - 1))
        [ $tries -gt 0 ] || return 1
        sleep 0.1
    done
    echo "$id"
}

# main_window PID: waits for the process's main window and prints its id.
main_window()
{
    local id
    id=$(find_window --all --onlyvisible --pid "$1" --name "$MAIN_TITLE_REGEX") || true
    [ -n "$id" ] || kill -0 "$1" 2>/dev/null || fail "tintorello (pid $1) ended without showing its main window"
    [ -n "$id" ] || fail "no visible window titled 'Tintorello 1.0' of pid $1 within $WAIT_SECONDS s"
    echo "$id"
}

# first_visible_window PID: waits for any window of the process to be shown.
first_visible_window()
{
    local id
    id=$(find_window --onlyvisible --pid "$1") || true
    [ -n "$id" ] || fail "no visible window of pid $1 within $WAIT_SECONDS s"
    echo "$id"
}

# expect_window_count PID REGEX COUNT WHAT: waits until the process shows
# COUNT visible windows whose title matches REGEX.
expect_window_count()
{
    local pid=$1 regex=$2 count=$3 what=$4 tries=$((WAIT_SECONDS * 10)) seen
    while :; do
        seen=$(visible_windows "$pid" "$regex" | grep -c . || true)
        [ "$seen" -ne "$count" ] || return 0
        tries=$((tries - 1))
        [ $tries -gt 0 ] || fail "$what: expected $count visible window(s) titled ${regex:-anything} of pid $pid, saw $seen"
        sleep 0.1
    done
}

# window_geometry WINDOW: prints X Y WIDTH HEIGHT, the position on the screen
# (xdotool's position is off by the frame under a window manager).
window_geometry()
{
    xwininfo -id "$1" | awk -F: '
        /Absolute upper-left X/ { x = $2 } /Absolute upper-left Y/ { y = $2 }
        /^ *Width/ { w = $2 } /^ *Height/ { h = $2 }
        END { print x + 0, y + 0, w + 0, h + 0 }'
}

window_size()
{
    local width height
    read -r _ _ width height <<<"$(window_geometry "$1")"
    echo "${width}x${height}"
}

# click WINDOW X Y: a left click at window-relative coordinates.
click()
{
    xdotool mousemove --window "$1" "$2" "$3" click 1
}

# pixel_at WINDOW X Y: the colour (RRGGBB) shown at window-relative X, Y.
pixel_at()
{
    local x0 y0
    read -r x0 y0 _ <<<"$(window_geometry "$1")"
    screen_pixel $((x0 + $2)) $((y0 + $3))
}

# screen_pixel X Y: the colour (RRGGBB) the screen shows at X, Y, read by
# the test build's small reader (ctest names it in SCREEN_PIXEL).
screen_pixel()
{
    [ -x "${SCREEN_PIXEL:-}" ] || fail "SCREEN_PIXEL names no program (the test build's bin/screen_pixel)"
    timeout 10 "$SCREEN_PIXEL" "$1" "$2" || fail "could not read the screen at $1,$2"
}

# expect_pixel WINDOW X Y RRGGBB WHAT: waits until the pixel shows the colour.
expect_pixel()
{
    local window=$1 x=$2 y=$3 expected=$4 what=$5 tries=$((WAIT_SECONDS * 4)) seen
    while :; do
        seen=$(pixel_at "$window" "$x" "$y")
        [ "$seen" != "$expected" ] || return 0
        tries=$((tries - 1))
        [ $tries -gt 0 ] || fail "$what: expected #$expected at ($x,$y) of the window, the screen shows #$seen"
        sleep 0.25
    done
}

expect_swatch()
{
    expect_pixel "$1" "$SWATCH_X" "$SWATCH_Y" "$2" "$3"
}

clipboard_text()
{
    timeout 3 xclip -o -selection clipboard 2>/dev/null || true
}

# expect_clipboard TEXT WHAT: waits until the X clipboard holds TEXT.
expect_clipboard()
{
    local expected=$1 what=$2 tries=$((WAIT_SECONDS * 5)) seen
    while :; do
        seen=$(clipboard_text)
        [ "$seen" != "$expected" ] || return 0
        tries=$((tries - 1))
        [ $tries -gt 0 ] || fail "$what: expected the clipboard to hold '$expected', it holds '$seen'"
        sleep 0.2
    done
}

expect_eq()
{
    [ "$1" = "$2" ] || fail "$3: expected '$1', saw '$2'"
}

# Code box controls (window-relative centres).
click_code_box()
{
    local window=$1 x=$2 y=$3
    click "$window" $((CODE_BOX_X + x)) $((CODE_BOX_Y + y))
}
click_notation_box() { click_code_box "$1" 48 14; }
click_code_edit() { click_code_box "$1" 48 40; }
click_copy_button() { click_code_box "$1" 25 66; }
click_set_button() { click_code_box "$1" 70 66; }

# choose_first_notation WINDOW PID: opens the notation list and picks its
# first item ("HTML Hex") with the keyboard, wherever the pointer hovers.
choose_first_notation()
{
    local window=$1 pid=$2
    click_notation_box "$window"
    expect_window_count "$pid" '' 2 "the notation list should open on a click"
    xdotool key Home Return
    expect_window_count "$pid" '' 1 "the notation list should close after Return"
}

# show_test_picture: a picture of known pixels at a known place on a root
# window of a known colour. The picture, 40 × 40 at (1100, 850): white with
# one black pixel at (10, 10); its right half blue with one red pixel at
# (30, 30). `at X Y` prints the screen position of its pixel X, Y. The
# colours are set by show_test_picture (a script may use the names for
# others when it shows no picture).
PICTURE_X=1100 PICTURE_Y=850
at() { echo $((PICTURE_X + $1)) $((PICTURE_Y + $2)); }
# pixel_on_screen "X Y": the colour at X, Y, given as one word as at() prints it.
pixel_on_screen()
{
    local x y
    read -r x y <<<"$*"
    screen_pixel "$x" "$y"
}
show_test_picture()
{
    # shellcheck disable=SC2034
    ROOT_COLOUR=123456 WHITE=FFFFFF BLACK=000000 BLUE=3A7BC4 RED=E0301E
    command -v xsetroot >/dev/null || fail "the tool 'xsetroot' is missing (scripts/test installs it)"
    command -v display >/dev/null || fail "ImageMagick's 'display' is missing (scripts/test installs it)"
    # The root window's own picture: no window manager moves or frames it.
    "$CONVERT" -size 1280x1024 "xc:#$ROOT_COLOUR" -fill white \
        -draw "rectangle $PICTURE_X,$PICTURE_Y $((PICTURE_X + 19)),$((PICTURE_Y + 39))" -fill "#$BLUE" \
        -draw "rectangle $((PICTURE_X + 20)),$PICTURE_Y $((PICTURE_X + 39)),$((PICTURE_Y + 39))" -fill black \
        -draw "point $(at 10 10 | tr ' ' ,)" -fill "#$RED" -draw "point $(at 30 30 | tr ' ' ,)" "$WORK/picture.png"
    # It ends with status 1 once the picture is set; the pixels below tell.
    timeout "$WAIT_SECONDS" display -window root "$WORK/picture.png" || true
    local tries=$((WAIT_SECONDS * 4))
    until [ "$(pixel_on_screen "$(at 10 10)")" = $BLACK ] && [ "$(pixel_on_screen "$(at 30 30)")" = $RED ]; do
        tries=$((tries - 1))
        [ $tries -gt 0 ] || fail "the test picture did not appear at $PICTURE_X,$PICTURE_Y"
        sleep 0.25
    done
}

# colour_as_written RRGGBB: a colour as the settings file writes it: a
# standard colour by its name, else the decimal number of its blue, green
# and red bytes.
colour_as_written()
{
    case $1 in
    000000) echo clBlack ;;
    FFFFFF) echo clWhite ;;
    *) echo $((0x${1:4:2} << 16 | 0x${1:2:2} << 8 | 0x${1:0:2})) ;;
    esac
}

# picks_saved: the history of picks in the settings file, one ColorN=... a line.
picks_saved() { tr -d '\r' <"$SETTINGS_FILE" | sed -n '/^\[PickHistory\]$/,/^$/p' | grep '^Color'; }
