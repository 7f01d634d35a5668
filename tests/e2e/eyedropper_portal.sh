#!/usr/bin/env bash
# The eyedropper in a Wayland session, where the program cannot read the
# screen: it asks the desktop portal's colour picker over D-Bus. A private
# session bus and a stand-in portal (the second argument) take the desktop's
# place. Without any portal the program says once why it cannot pick. Pick
# mode takes the same way.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "$1"
STAND_IN=${2:-}
[ -x "$STAND_IN" ] || fail "usage: $0 PATH-TO-TINTORELLO PATH-TO-STAND-IN-PORTAL"

readonly GRAB_X=328 GRAB_Y=127 # the dropper button's centre

# An X11 client in a Wayland session sees only other X11 clients' windows.
export XDG_SESSION_TYPE=wayland
start_private_bus

press_dropper() { click "$1" $GRAB_X $GRAB_Y; }

# No portal: one message, the colour stays, and a second press says nothing.
start_app 4169E1
window=$(main_window "$APP_PID")
press_dropper "$window"
expect_window_count "$APP_PID" "$MESSAGE_TITLE_REGEX" 1 "the message why picking is unavailable"
xdotool key Return
expect_window_count "$APP_PID" "$MESSAGE_TITLE_REGEX" 0 "the message closes with Return"
expect_swatch "$window" 4169E1 "the colour after a press without any way to pick"
press_dropper "$window"
sleep 0.5 # time for a second message that must not come
expect_window_count "$APP_PID" "$MESSAGE_TITLE_REGEX" 0 "no second message"
stop_app "$APP_PID"

# The portal picks #336699 (0.2, 0.4, 0.6); with auto-copy on, its code is copied.
QT_QPA_PLATFORM=offscreen timeout "$APP_LIFETIME" "$STAND_IN" 0.2,0.4,0.6 >"$WORK/portal.log" 2>&1 &
HELPER_PIDS+=($!)
start_app 4169E1
window=$(main_window "$APP_PID")
choose_first_notation "$window" "$APP_PID"
click "$window" 270 264 # the options button's menu; its tenth item is auto-copy
expect_window_count "$APP_PID" '' 2 "the menu should open from the options button"
xdotool key Down Down Down Down Down Down Down Down Down Down Return
expect_window_count "$APP_PID" '' 1 "the menu should close after Return"
press_dropper "$window"
expect_swatch "$window" 336699 "the colour the portal picked"
expect_clipboard '#336699' "auto-copy after the portal's pick"
grep -q '^x11:' "$WORK/portal.log" || fail "the portal was not told the window (saw: $(cat "$WORK/portal.log"))"
stop_app "$APP_PID"

# Pick mode goes through the portal too: `tintorello /pick` to the running
# copy copies the code without auto-copy. The system-wide key is not held
# (Wayland has none for a client) and nothing says it is taken.
start_app 4169E1
window=$(main_window "$APP_PID")
echo untouched | xclip -selection clipboard
timeout "$WAIT_SECONDS" "$APP" /pick >>"$APP_LOG" 2>&1 || fail "tintorello /pick should end with status 0"
expect_swatch "$window" 336699 "the colour the portal picked in pick mode"
expect_clipboard '#336699' "pick mode through the portal copies the code"
grep -q 'held by another program' "$APP_LOG" && fail "under Wayland the key is not taken, it is not held at all"
stop_app "$APP_PID"
echo "eyedropper through the portal: all checks passed"
