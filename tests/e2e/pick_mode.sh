#!/usr/bin/env bash
# Pick mode on the real screen under a window manager and a tray: every way
# in (Super+Shift+C with another window focused and with the window hidden
# in the tray, `tintorello /pick` to the running copy, Space on the focused
# dropper), the loupe following the pointer, the arrow keys, what takes and
# what cancels; each take is read back from the swatch and the X clipboard,
# and the history of picks from the settings file across a restart. SCALE
# (1 or 2) runs the program at that QT_SCALE_FACTOR. PICK_SCREENSHOTS names a
# folder to keep screenshots of the loupe in. The second argument is
# tintorello-cli, which prints the same history from beside the program.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "$1"
[ -x "${2:-}" ] || fail "usage: $0 PATH-TO-TINTORELLO PATH-TO-TINTORELLO-CLI"
cp "$2" "$APP_DIR/tintorello-cli"
SCALE=${SCALE:-1}
export QT_SCALE_FACTOR=$SCALE
start_window_manager
command -v trayer >/dev/null || fail "the tray host trayer is missing (scripts/test installs it)"
trayer --edge top --align right --widthtype pixel --width 60 --heighttype pixel --height 28 >>"$WORK/trayer.log" 2>&1 &
HELPER_PIDS+=($!)
show_test_picture
# Another program's window, to take the focus from ours.
"$CONVERT" -size 60x40 xc:gray "$WORK/other.png"
timeout "$APP_LIFETIME" display -geometry +40+40 "$WORK/other.png" &
HELPER_PIDS+=($!)
other=$(find_window --onlyvisible --name 'other\.png') || fail "the other program's window did not show"

loupe_shown() { expect_window_count "$APP_PID" '^取色$' 1 "$1: the loupe should show"; }
loupe_gone() { expect_window_count "$APP_PID" '^取色$' 0 "$1: the loupe should be gone"; }
# The window manager's active window, once it is WINDOW.
expect_active()
{
    local tries=$((WAIT_SECONDS * 10))
    until [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; do
        tries=$((tries - 1))
        [ $tries -gt 0 ] || fail "$2: the window should be active"
        sleep 0.1
    done
}
# The loupe's centre shows the pixel under the pointer: it follows it.
expect_loupe_at()
{
    local loupe x y w h tries=$((WAIT_SECONDS * 10))
    loupe=$(visible_windows "$APP_PID" '^取色$' | head -1)
    read -r x y w h <<<"$(window_geometry "$loupe")"
    until [ "$(screen_pixel $((x + 1 + w / 2 - 1)) $((y + 1 + (w - 2) / 2)))" = "$1" ]; do
        tries=$((tries - 1))
        [ $tries -gt 0 ] || fail "$2: the loupe's centre should show #$1"
        sleep 0.1
        read -r x y w h <<<"$(window_geometry "$loupe")"
    done
}
screenshot()
{
    [ -z "${PICK_SCREENSHOTS:-}" ] || import -window root "$PICK_SCREENSHOTS/pick-mode-${SCALE}x-$1.png"
}
pick_key() { xdotool key super+shift+c; }

start_app 4169E1
window=$(main_window "$APP_PID")
grep -q 'held by another program' "$APP_LOG" && fail "the first copy should hold Super+Shift+C"

# The key with another program's window focused; a click takes.
xdotool windowactivate --sync "$other"
xdotool mousemove $(at 30 30)
pick_key
loupe_shown "Super+Shift+C over another program's window"
expect_loupe_at $RED "the loupe over the red pixel"
screenshot red
xdotool click 1
loupe_gone "a click"
expect_swatch "$window" $RED "a click on the red pixel"
expect_clipboard "#$RED" "the code of the clicked pixel, HTML Hex while no notation is chosen"
expect_active "$window" "after a take"

# The arrow keys move the pointer one physical pixel, ten with Shift; Space
# and Return take.
xdotool mousemove $(at 9 10)
pick_key
loupe_shown "Super+Shift+C"
xdotool key Right
expect_loupe_at $BLACK "Right onto the black pixel"
xdotool key space
expect_swatch "$window" $BLACK "Right from the pixel left of the black one, then Space"
expect_clipboard "#$BLACK" "the code taken with Space"
xdotool mousemove $(at 30 20)
pick_key
loupe_shown "Super+Shift+C"
xdotool key shift+Down
expect_loupe_at $RED "Shift+Down onto the red pixel"
screenshot arrows
xdotool key Return
expect_swatch "$window" $RED "Shift+Down from ten pixels above the red one, then Return"

# Esc and a right click cancel: nothing changes, nothing is copied.
for cancel in "key Escape" "click 3"; do
    xdotool mousemove $(at 5 5)
    pick_key
    loupe_shown "Super+Shift+C"
    expect_loupe_at $WHITE "over the white part"
    # shellcheck disable=SC2086
    xdotool $cancel
    loupe_gone "$cancel"
    expect_swatch "$window" $RED "the colour after a pick cancelled by $cancel"
    expect_clipboard "#$RED" "the clipboard after a pick cancelled by $cancel"
done

# The key brings a window hidden in the tray back with the colour taken.
xdotool windowactivate --sync "$window"
xdotool key alt+F4
expect_window_count "$APP_PID" "$MAIN_TITLE_REGEX" 0 "closing should hide the window in the tray"
xdotool mousemove $(at 30 10)
pick_key
loupe_shown "Super+Shift+C with the window in the tray"
xdotool click 1
expect_window_count "$APP_PID" "$MAIN_TITLE_REGEX" 1 "a take should show the window hidden in the tray"
expect_swatch "$window" $BLUE "a click on the blue half"
expect_clipboard "#$BLUE" "the code taken from the tray"

# A second start with /pick hands the pick to the running copy and ends.
xdotool windowactivate --sync "$other"
xdotool mousemove $(at 10 10)
timeout "$WAIT_SECONDS" "$APP" /pick >>"$APP_LOG" 2>&1 || fail "tintorello /pick should end with status 0 (got $?)"
loupe_shown "tintorello /pick"
xdotool key Return
expect_swatch "$window" $BLACK "tintorello /pick, then Return on the black pixel"
expect_clipboard "#$BLACK" "the code taken after tintorello /pick"
expect_active "$window" "after tintorello /pick"

# Without a running copy, /pick starts one in pick mode.
stop_app "$APP_PID"
xdotool mousemove $(at 30 10)
KEEP_SETTINGS=1 start_app /pick
window=$(main_window "$APP_PID")
loupe_shown "a first start with /pick"
xdotool key Return
expect_swatch "$window" $BLUE "the blue pixel picked at a first start with /pick"
expect_clipboard "#$BLUE" "the code taken at a first start with /pick"

# Space on the dropper, reached with Tab from the copy button (focused at
# the start), starts pick mode from the keyboard.
stop_app "$APP_PID"
KEEP_SETTINGS=1 start_app
window=$(main_window "$APP_PID")
xdotool windowactivate --sync "$window"
xdotool mousemove $(at 30 30)
xdotool key Tab Tab Tab Tab space
loupe_shown "Space on the focused dropper"
xdotool key Return
expect_swatch "$window" $RED "the red pixel picked from the keyboard"

# A copy started while the first holds the key cannot hold it too, and says so.
"$APP" /multi >"$WORK/second.log" 2>&1 &
second=$!
APP_PIDS+=("$second")
main_window "$second" >/dev/null
grep -q 'Super+Shift+C is held by another program' "$WORK/second.log" ||
    fail "a second copy should say the key is taken: $(cat "$WORK/second.log")"
# Each copy saves its settings as it ends: the second ends first, so the
# first copy's picks are what the file keeps.
stop_app "$second"
stop_app "$APP_PID"

# The colours taken, newest first, each once, survive a restart.
expected="Color0=$(colour_as_written $RED)
Color1=$(colour_as_written $BLUE)
Color2=$(colour_as_written $BLACK)"
expect_eq "$expected" "$(picks_saved)" "the history of picks in the settings file"
expect_eq "#$RED
#$BLUE
#$BLACK" "$("$APP_DIR/tintorello-cli" history)" "tintorello-cli history beside the program"
grep -q '^PickKey=TRUE' <(tr -d '\r' <"$SETTINGS_FILE") || fail "the settings file should keep PickKey=TRUE"
xsetroot -solid black
echo "pick mode (scale $SCALE): all checks passed"
