#!/usr/bin/env bash
# "始终置顶" under a window manager changes the stacking of the window on
# screen and nothing else: the same window stays mapped, and the colour,
# its code and the undo history are as the user left them.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "$@"
start_window_manager

readonly OPEN_AREA_X=400 OPEN_AREA_Y=50 # the picker surface panel: a right click there opens the main menu

# toggle_always_on_top WINDOW: the first item of the main menu.
toggle_always_on_top()
{
    xdotool mousemove --window "$1" "$OPEN_AREA_X" "$OPEN_AREA_Y" click 3
    expect_window_count "$APP_PID" '' 2 "the main menu should open on a right click"
    xdotool key Down Return
    expect_window_count "$APP_PID" '' 1 "the main menu should close after choosing an item"
}

# expect_above WINDOW yes|no WHAT: waits for the window manager's state.
expect_above()
{
    local tries=$((WAIT_SECONDS * 10)) state
    while :; do
        state=$(xprop -id "$1" _NET_WM_STATE 2>&1) || fail "$3: the main window $1 no longer exists"
        if grep -q _NET_WM_STATE_ABOVE <<<"$state"; then [ "$2" = no ] || return 0; else [ "$2" = yes ] || return 0; fi
        tries=$((tries - 1))
        [ $tries -gt 0 ] || fail "$3: expected always on top '$2', the window manager has $state"
        sleep 0.1
    done
}

expect_code()
{
    click_copy_button "$1"
    expect_clipboard "$2" "$3"
}

start_app FF8000
window=$(main_window "$APP_PID")
xev -id "$window" -event structure >"$WORK/structure-events" 2>&1 &
HELPER_PIDS+=($!)
choose_first_notation "$window" "$APP_PID"
click_code_edit "$window"
xdotool key ctrl+a
xdotool type --delay 20 '#123456'
xdotool key Return
expect_swatch "$window" 123456 "after setting #123456"
expect_above "$window" no "at start"

toggle_always_on_top "$window"
expect_above "$window" yes "after choosing 始终置顶"
expect_swatch "$window" 123456 "the colour after choosing 始终置顶"
expect_code "$window" '#123456' "the code after choosing 始终置顶"
xdotool key ctrl+z
expect_swatch "$window" FF8000 "undo after choosing 始终置顶"
xdotool key ctrl+alt+z
expect_swatch "$window" 123456 "redo after choosing 始终置顶"

toggle_always_on_top "$window"
expect_above "$window" no "after choosing 始终置顶 again"
expect_swatch "$window" 123456 "the colour after choosing 始终置顶 again"
expect_code "$window" '#123456' "the code after choosing 始终置顶 again"

expect_eq "$window" "$(main_window "$APP_PID")" "the main window's id after both toggles"
! grep -q -e UnmapNotify -e DestroyNotify "$WORK/structure-events" ||
    fail "the main window was hidden while always on top changed: $(grep -e UnmapNotify -e DestroyNotify "$WORK/structure-events")"
stop_app "$APP_PID"
