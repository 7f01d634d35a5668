#!/usr/bin/env bash
# Tintorello as a native Wayland client on a real compositor (session.sh):
# the window and its layouts, the clipboard both ways, picks through the
# desktop's own colour picker (the portal), a cancelled pick, a second start
# that brings the running window to the front with its launcher's
# activation token, the title bar, and a message that keeps the focus while
# it waits. wayland_input (the second argument) is the user's pointer and
# keyboard; the screen is read with grim, the clipboard with wl-paste.
#
# sway refuses to run as root: started by root, the script runs itself as
# nobody, from a copy of what it needs in a folder that user may read.
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
APP=${1:-} INPUT=${2:-}
[ -x "$APP" ] && [ -x "$INPUT" ] || { echo "usage: $0 PATH-TO-TINTORELLO PATH-TO-WAYLAND_INPUT" >&2; exit 2; }

# run_as_nobody: the test as the unprivileged user, then the clean-up only
# root can do (the document portal's mount, files the user made).
run_as_nobody()
{
    local stage status=0
    stage=$(mktemp -d "${TMPDIR:-/tmp}/tintorello-wayland.XXXXXX")
    chmod 755 "$stage"
    mkdir -p "$stage/e2e/wayland" "$stage/bin" "$stage/work"
    cp "$HERE/wayland.sh" "$HERE/session.sh" "$stage/e2e/wayland/"
    cp "$HERE/../lib.sh" "$stage/e2e/"
    cp "$HERE/../../lsan.supp" "$stage/"
    cp "$APP" "$INPUT" "$stage/bin/"
    chmod -R a+rX "$stage"
    chown nobody "$stage/work"
    # The leak check's suppressions are read from the copy.
    setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups \
        env TMPDIR="$stage/work" LSAN_OPTIONS="suppressions=$stage/lsan.supp" \
        bash "$stage/e2e/wayland/wayland.sh" "$stage/bin/$(basename "$APP")" "$stage/bin/$(basename "$INPUT")" ||
        status=$?
    awk -v s="$stage/" 'index($2, s) == 1 { print $2 }' /proc/mounts | xargs -r -n1 umount -l
    cp "$stage"/work/*-failure.* . 2>/dev/null || true
    rm -rf "$stage"
    return $status
}
if [ "$(id -u)" -eq 0 ]; then
    run_as_nobody
    exit
fi

# lib.sh gives the window's design and the helpers that start, stop and
# wait for the program; those that look at windows, the screen and the
# clipboard are written again below for the compositor, over lib.sh's X11 ones.
source "$HERE/../lib.sh"
source "$HERE/session.sh"
for tool in sway swaymsg swaybg grim slurp wl-paste wl-copy pipewire dbus-daemon dbus-send python3; do
    command -v "$tool" >/dev/null || { echo "FAIL: the tool '$tool' is missing (scripts/test installs it)" >&2; exit 1; }
done

WORK=$(mktemp -d "${TMPDIR:-/tmp}/tintorello-wayland.XXXXXX")
APP_DIR=$WORK/bin
mkdir "$APP_DIR"
cp "$APP" "$APP_DIR/tintorello"
APP=$APP_DIR/tintorello
SETTINGS_FILE=$APP_DIR/Tintorello.ini
APP_LOG=$WORK/app.log
# Where root's part of the script finds it (beside WORK) and copies it out.
EVIDENCE=$(dirname "$WORK")/$(basename "$0" .sh)-failure

save_failure_evidence()
{
    [ -n "${WAYLAND_DISPLAY:-}" ] && timeout 5 grim "$EVIDENCE.png" 2>/dev/null && echo "screenshot: $EVIDENCE.png" >&2
    [ -s "$APP_LOG" ] && cp "$APP_LOG" "$EVIDENCE.log" && echo "program output: $EVIDENCE.log" >&2
    # What the portal and the services the bus started said.
    [ -s "$WORK/bus.log" ] && cp "$WORK/bus.log" "$EVIDENCE.session.log" && echo "session: $EVIDENCE.session.log" >&2
    return 0
}
end_test()
{
    cleanup_hands
    end_wayland_session
    cleanup
}
trap end_test EXIT

enter_wayland_session

# --- the user's hands -------------------------------------------------------
coproc HANDS { exec "$INPUT" 2>"$WORK/input.log"; }
HELPER_PIDS+=("$HANDS_PID")
cleanup_hands() { [ -z "${HANDS_PID:-}" ] || kill "$HANDS_PID" 2>/dev/null || true; }
# hands COMMAND: one command to wayland_input; prints its answer.
hands()
{
    local answer
    echo "$*" >&"${HANDS[1]}"
    IFS= read -r -t "$WAIT_SECONDS" answer <&"${HANDS[0]}" || fail "wayland_input did not answer '$*': $(cat "$WORK/input.log")"
    [ "${answer#error}" = "$answer" ] || fail "wayland_input: '$*': $answer"
    [ "$answer" = ok ] || echo "$answer"
}
IFS= read -r -t "$WAIT_SECONDS" ready <&"${HANDS[0]}" && [ "$ready" = ready ] ||
    fail "wayland_input did not start: $(cat "$WORK/input.log")"
key() { hands key "$1"; }

# --- windows, as the compositor sees them --------------------------------------
# windows PID: one line per window of the process: focused (0 or 1), the
# content's x, y, width, height on the output, its border (normal: the
# compositor draws the title bar; csd: the window draws its own or none),
# and the title.
windows()
{
    swaymsg -t get_tree | python3 -c '
import json, sys
def walk(node):
    yield node
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        yield from walk(child)
for node in walk(json.load(sys.stdin)):
    if node.get("pid") == int(sys.argv[1]) and node.get("type") in ("con", "floating_con"):
        r, w = node["rect"], node["window_rect"]
        print(int(node["focused"]), r["x"] + w["x"], r["y"] + w["y"], w["width"], w["height"], node["border"],
              node.get("name") or "")
' "$1"
}

window_titled() { windows "$1" | awk -v t="$2" '{ title = $7; for (i = 8; i <= NF; i++) title = title " " $i } title ~ t'; }
count_windows() { [ "$(window_titled "$1" "$2" | grep -c .)" -eq "$3" ]; }
expect_window_count()
{
    wait_until "$4 ($3 window(s) titled '$2')" count_windows "$1" "$2" "$3"
}
# main_window PID: "FOCUSED X Y W H" of the main window, once it shows.
main_window()
{
    wait_until "the main window of $1 shows" count_windows "$1" "$MAIN_TITLE_REGEX" 1
    window_titled "$1" "$MAIN_TITLE_REGEX" | cut -d' ' -f1-5
}
is_focused() { [ "$(window_titled "$1" "$2" | cut -d' ' -f1)" = 1 ]; }
main_window_border() { window_titled "$1" "$MAIN_TITLE_REGEX" | cut -d' ' -f6; }

# point PID X Y: moves the pointer to window-relative X, Y of the main window.
point()
{
    local x0 y0
    read -r _ x0 y0 _ <<<"$(main_window "$1")"
    hands move $((x0 + $2)) $((y0 + $3))
}
click_at() { point "$1" "$2" "$3" && hands click ${4:-}; }

swatch_shows() { [ "$(pixel_of "$1" "$SWATCH_X" "$SWATCH_Y")" = "$2" ]; }
pixel_of()
{
    local x0 y0
    read -r _ x0 y0 _ <<<"$(main_window "$1")"
    output_pixel $((x0 + $2)) $((y0 + $3))
}
expect_swatch()
{
    wait_until "$3: the swatch should show #$2 (it shows #$(pixel_of "$1" "$SWATCH_X" "$SWATCH_Y"))" swatch_shows "$1" "$2"
}
clipboard_holds() { [ "$(timeout 3 wl-paste -n 2>/dev/null)" = "$1" ]; }
expect_clipboard()
{
    wait_until "$2: the clipboard should hold '$1' (it holds '$(timeout 3 wl-paste -n 2>/dev/null)')" clipboard_holds "$1"
}

readonly GRAB_X=328 GRAB_Y=127   # the dropper button's centre
readonly MENU_X=400 MENU_Y=50    # the picker surface: a right click opens the main menu
readonly COPY_X=$((CODE_BOX_X + 25)) COPY_Y=$((CODE_BOX_Y + 66))
readonly EDIT_X=$((CODE_BOX_X + 48)) EDIT_Y=$((CODE_BOX_Y + 40))

# The desktop's picker (slurp) dims the whole output while it waits for a
# click (its own white at a quarter over the grey); only then does it take
# the pointer and the keys.
readonly DIMMED_GREY=A0A0A0
picker_open() { [ "$(output_pixel 5 5)" = "$DIMMED_GREY" ]; }
picker_closed() { [ "$(output_pixel 5 5)" = "$DESKTOP_GREY" ]; }
# pick_band N: once the desktop's picker is open, a click on the Nth colour band.
pick_band()
{
    wait_until "the desktop's picker opens" picker_open
    hands move "${BAND_X[$1]}" "$BAND_Y"
    hands click
}

# --- the window, its layouts and the clipboard --------------------------------
# Codes are shown as HTML Hex.
KEEP_SETTINGS=1
printf '[Tintorello]\r\ncbxDisplay_ItemIndex=0\r\n' >"$SETTINGS_FILE"
start_app "$DEFAULT_COLOUR"
read -r _ _ _ width height <<<"$(main_window "$APP_PID")"
expect_eq "$CLIENT_SIZE" "${width}x${height}" "the window's size on the compositor"
expect_swatch "$APP_PID" "$DEFAULT_COLOUR" "the start colour"

click_at "$APP_PID" $COPY_X $COPY_Y
expect_clipboard "#$DEFAULT_COLOUR" "the copy button"
printf 'rgb(200, 100, 50)' | wl-copy
click_at "$APP_PID" $EDIT_X $EDIT_Y
key ctrl+a
key ctrl+v
key Return
expect_swatch "$APP_PID" C86432 "a CSS code pasted from the clipboard and applied"

size=${width}x${height}
for layout in ctrl+b ctrl+n ctrl+m; do
    key "$layout"
    layout_changed() { read -r _ _ _ w h <<<"$(main_window "$APP_PID")" && [ "${w}x${h}" != "$size" ]; }
    wait_until "$layout should change the window's size" layout_changed
    read -r _ _ _ w h <<<"$(main_window "$APP_PID")"
    size=${w}x${h}
done
expect_eq "$CLIENT_SIZE" "$size" "the large layout's size again"
expect_swatch "$APP_PID" C86432 "the colour after the three layouts"

# --- picks through the desktop's colour picker ----------------------------------
# `tintorello /pick` to the running copy: each band's colour exactly, in the
# swatch and, as pick mode does, on the clipboard.
for band in 0 1 2; do
    timeout "$WAIT_SECONDS" "$APP" /pick >>"$APP_LOG" 2>&1 || fail "tintorello /pick should end with status 0"
    pick_band $band
    expect_swatch "$APP_PID" "${BAND_COLOURS[$band]}" "the colour picked from band $band"
    expect_clipboard "#${BAND_COLOURS[$band]}" "the code of the colour picked from band $band"
    wait_until "the desktop's picker closes" picker_closed
done

# Esc in the desktop's picker cancels: no message, the colour stays.
click_at "$APP_PID" $GRAB_X $GRAB_Y
wait_until "the desktop's picker opens on a press on the dropper" picker_open
key Escape
wait_until "the desktop's picker closes on Esc" picker_closed
# A press right after that opens it again at once (within the double-click
# time: it still counts as a press). `tintorello /pick` while that pick
# waits starts no second one: the pick under way takes the colour and, as
# pick mode does, copies its code.
click_at "$APP_PID" $GRAB_X $GRAB_Y
wait_until "the desktop's picker opens on a second press" picker_open
timeout "$WAIT_SECONDS" "$APP" /pick >>"$APP_LOG" 2>&1 || fail "tintorello /pick while a pick waits should end with status 0"
pick_band 0
expect_swatch "$APP_PID" "${BAND_COLOURS[0]}" "a pick after a cancelled one"
expect_clipboard "#${BAND_COLOURS[0]}" "the pick under way answers a pick-mode request"
expect_window_count "$APP_PID" "$MESSAGE_TITLE_REGEX" 0 "no message after a cancelled pick"

# --- a second start brings the running window to the front ----------------------
# A window of a /multi copy takes the focus; a start as a launcher makes it
# (with an activation token from the compositor) ends at once, and the
# running copy's window has the focus.
running=$APP_PID
wait_until "the running window has the focus" is_focused "$running" "$MAIN_TITLE_REGEX"
start_app /multi
other=$APP_PID
wait_until "the /multi window takes the focus" is_focused "$other" "$MAIN_TITLE_REGEX"
token=$(hands token)
XDG_ACTIVATION_TOKEN=$token run_app_to_end "$WAIT_SECONDS"
expect_eq 0 "$APP_STATUS" "a second start's exit status"
wait_until "a second start with its launcher's token focuses the running window" is_focused "$running" "$MAIN_TITLE_REGEX"
stop_app "$other"
APP_PID=$running

# --- a waiting message keeps the focus ---------------------------------------------
# A code that reads as no colour: the message waits for an answer. A click
# on the window it blocks gives the focus back to the message, which Return
# then closes.
click_at "$APP_PID" $EDIT_X $EDIT_Y
key ctrl+a
for letter in z z z; do key $letter; done
key Return
expect_window_count "$APP_PID" "$MESSAGE_TITLE_REGEX" 1 "the message about a code that reads as no colour"
wait_until "the message has the focus" is_focused "$APP_PID" "$MESSAGE_TITLE_REGEX"
click_at "$APP_PID" "$SWATCH_X" "$SWATCH_Y"
wait_until "the message has the focus again after a click on the window it blocks" \
    is_focused "$APP_PID" "$MESSAGE_TITLE_REGEX"
key Return
expect_window_count "$APP_PID" "$MESSAGE_TITLE_REGEX" 0 "Return closes the message"

# --- the title bar -----------------------------------------------------------------
# The main menu's second item hides the title bar (the compositor's) and
# shows it again; the window keeps its size and colour.
# main_menu KEYS...: a right click on the picker surface opens the main
# menu over it; the keys choose, and the menu closes.
main_menu()
{
    local before
    before=$(pixel_of "$APP_PID" $((MENU_X + 30)) $((MENU_Y + 8)))
    click_at "$APP_PID" $MENU_X $MENU_Y right
    menu_open() { [ "$(pixel_of "$APP_PID" $((MENU_X + 30)) $((MENU_Y + 8)))" != "$before" ]; }
    menu_closed() { ! menu_open; }
    wait_until "the main menu opens on a right click" menu_open
    local k
    for k in "$@"; do key "$k"; done
    wait_until "the main menu closes" menu_closed
}
read -r _ _ _ width height <<<"$(main_window "$APP_PID")"
expect_eq normal "$(main_window_border "$APP_PID")" "the compositor's title bar at the start"
main_menu Down Down Return
border_is() { [ "$(main_window_border "$APP_PID")" = "$1" ]; }
wait_until "the title bar goes" border_is csd
read -r _ _ _ w h <<<"$(main_window "$APP_PID")"
expect_eq "${width}x${height}" "${w}x${h}" "the window's size without the title bar"
expect_swatch "$APP_PID" "${BAND_COLOURS[0]}" "the colour without the title bar"
# The pointer moves first, as a hand does: sway gives the window that
# replaced the old one under a pointer that stays still no pointer events.
point "$APP_PID" $COPY_X $COPY_Y
main_menu Down Down Return
wait_until "the title bar comes back" border_is normal
read -r _ _ _ w h <<<"$(main_window "$APP_PID")"
expect_eq "${width}x${height}" "${w}x${h}" "the window's size with the title bar again"
expect_swatch "$APP_PID" "${BAND_COLOURS[0]}" "the colour with the title bar again"
