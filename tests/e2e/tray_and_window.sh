#!/usr/bin/env bash
# The program in the notification area and its window under a window
# manager: closing hides it to the tray and a tray click brings it back, the
# tray menu's "退出" ends it with the run's settings saved, "/notray" and
# "/allowclose" close for real; the title bar hides and comes back; panels
# drag the window, sliders do not; "开机启动" writes and removes the
# autostart entry.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "$@"
start_window_manager

readonly CLOSE_X=295 CLOSE_Y=264     # btnClose
readonly MENU_X=400 MENU_Y=50        # the picker surface: a right click opens the main menu
readonly PANEL_X=201 PANEL_Y=5       # pnlRGB above its rows
readonly SLIDER_X=201 SLIDER_Y=21    # the red slider

# The program runs from a copy of its own, so its settings file (beside the
# executable) belongs to this test.
mkdir "$WORK/bin"
cp "$APP" "$WORK/bin/tintorello"
APP="$WORK/bin/tintorello"
SETTINGS="$WORK/bin/Tintorello.ini"

command -v trayer >/dev/null || fail "the tray host trayer is missing (scripts/test installs it)"
trayer --edge top --align right --widthtype pixel --width 60 --heighttype pixel --height 28 >>"$WORK/trayer.log" 2>&1 &
HELPER_PIDS+=($!)

# tray_icon PID: waits for the program's icon in the tray and prints its centre.
tray_icon()
{
    local tries=$((WAIT_SECONDS * 10)) id x y w h
    while :; do
        id=$(xwininfo -root -tree | awk '/"panel": \("panel" "trayer"\)/ { found = 1; next } found && /"Tintorello"/ && !shown { print $1; shown = 1 }')
        if [ -n "$id" ]; then
            read -r x y w h <<<"$(window_geometry "$id")"
            echo "$((x + w / 2)) $((y + h / 2))"
            return
        fi
        tries=$((tries - 1))
        [ $tries -gt 0 ] || fail "no tray icon of pid $1 within $WAIT_SECONDS s"
        sleep 0.1
    done
}

# click_tray_icon: a left click on the icon. Two clicks closer than the
# double-click time are a double click, which is not a second click; the
# pause keeps each click a click of its own.
click_tray_icon()
{
    sleep 0.5
    xdotool mousemove "$icon_x" "$icon_y" click 1
}

# frame_height WINDOW: the outer height, title bar and frame included.
frame_height()
{
    local extents
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | grep -o '[0-9, ]*$' | tr -d ' ')
    IFS=, read -r _ _ top bottom <<<"${extents:-0,0,0,0}"
    read -r _ _ _ h <<<"$(window_geometry "$1")"
    echo $((h + top + bottom))
}

# outer_corner WINDOW: the top-left corner of the frame around the window
# (the window's own corner when it has no frame).
outer_corner()
{
    local extents left top x y
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | grep -o '[0-9, ]*$' | tr -d ' ')
    IFS=, read -r left _ top _ <<<"${extents:-0,0,0,0}"
    read -r x y _ <<<"$(window_geometry "$1")"
    echo "$((x - ${left:-0})) $((y - ${top:-0}))"
}

# main_menu WINDOW KEYS...: opens the main menu and chooses with the keys.
main_menu()
{
    local window=$1
    shift
    sleep 0.5 # two clicks closer than the double-click time are a double click
    xdotool mousemove --window "$window" "$MENU_X" "$MENU_Y" click 3
    expect_window_count "$APP_PID" '' 3 "the main menu should open on a right click"
    # A menu too tall to open below the pointer opens over it; off the menu,
    # the pointer leaves the keys to start from no item.
    xdotool mousemove 1 1
    xdotool key "$@"
    expect_window_count "$APP_PID" '' 2 "the main menu should close after choosing"
}

# drag WINDOW X Y BUTTON: presses at X, Y, moves the pointer by 40, 30 and
# releases, at a hand's pace (for a drag that must not move the window, so
# the pauses are what proves it).
drag()
{
    xdotool mousemove --window "$1" "$2" "$3" mousedown "$4"
    sleep 0.2
    xdotool mousemove_relative 20 15
    sleep 0.2
    xdotool mousemove_relative 20 15
    sleep 0.2
    xdotool mouseup "$4"
    sleep 0.5
}

# drag_window WINDOW X Y BUTTON: presses at X, Y, moves the pointer by 40, 30
# and releases once the window has followed it there. The window manager
# takes the pointer only after the press has reached it, and a motion before
# that moves nothing, so the pointer is nudged until the window follows.
drag_window()
{
    local start target tries=$((WAIT_SECONDS * 10)) x0 y0
    start=$(position "$1")
    read -r x0 y0 <<<"$start"
    target="$((x0 + 40)) $((y0 + 30))"
    xdotool mousemove --window "$1" "$2" "$3" mousedown "$4" mousemove_relative 20 15
    until [ "$(position "$1")" != "$start" ]; do
        tries=$((tries - 1))
        [ $tries -gt 0 ] || break
        xdotool mousemove_relative 1 0 sleep 0.05 mousemove_relative -- -1 0
    done
    xdotool mousemove_relative 20 15
    until [ "$(position "$1")" = "$target" ]; do
        tries=$((tries - 1))
        [ $tries -gt 0 ] || break
        xdotool mousemove_relative 1 0 sleep 0.05 mousemove_relative -- -1 0
    done
    xdotool mouseup "$4"
}

position() { window_geometry "$1" | cut -d' ' -f1-2; }

expect_ended()
{
    wait_until_gone "$1" "$WAIT_SECONDS" || fail "$2: the program should have ended"
}

# --- tray, closing, settings --------------------------------------------------
start_app
window=$(main_window "$APP_PID")
read -r icon_x icon_y <<<"$(tray_icon "$APP_PID")"

click "$window" "$CLOSE_X" "$CLOSE_Y"
expect_window_count "$APP_PID" "$MAIN_TITLE_REGEX" 0 "the close button should hide the window in the tray"
kill -0 "$APP_PID" || fail "the close button ended the program"
click_tray_icon
expect_window_count "$APP_PID" "$MAIN_TITLE_REGEX" 1 "a left click on the tray icon should bring the window back"
window=$(main_window "$APP_PID")
xdotool windowactivate --sync "$window"
xdotool key alt+F4 # the window manager's close, a close request to the window
expect_window_count "$APP_PID" "$MAIN_TITLE_REGEX" 0 "the window's close box should hide the window in the tray"
click_tray_icon
window=$(main_window "$APP_PID")

# --- title bar ----------------------------------------------------------------
# A new start, so that the first hide is the first of the run.
stop_app "$APP_PID"
start_app
window=$(main_window "$APP_PID")
with_title=$(frame_height "$window")
read -r _ _ _ client_height <<<"$(window_geometry "$window")"
[ "$with_title" -gt "$client_height" ] || fail "the window manager drew no title bar ($with_title)"
corner=$(outer_corner "$window")
for round in 1 2; do
    main_menu "$window" Down Down Return
    window=$(main_window "$APP_PID")
    expect_eq "$client_height" "$(frame_height "$window")" "the outer height without the title bar (the client's)"
    expect_eq "$CLIENT_SIZE" "$(window_size "$window")" "the client size without the title bar"
    expect_eq "$corner" "$(outer_corner "$window")" "the outer corner after hide $round of the title bar"
    main_menu "$window" Down Down Return
    window=$(main_window "$APP_PID")
    expect_eq "$with_title" "$(frame_height "$window")" "the outer height with the title bar again"
    expect_eq "$corner" "$(outer_corner "$window")" "the outer corner after showing the title bar again ($round)"
done
read -r icon_x icon_y <<<"$(tray_icon "$APP_PID")"

# --- a layout round trip at 150 % (font DPI 144) ----------------------------------
# Large, small, medium and large again: every control is back where it was.
# The window's device size may differ by a pixel with its position (Qt
# rounds each edge), so the pictures are compared where both have pixels.
stop_app "$APP_PID"
QT_FONT_DPI=144 start_app /notray
window=$(main_window "$APP_PID")
xdotool windowactivate --sync "$window"
xdotool mousemove 1200 1000 # no pointer, no hint over the window
size=$(window_size "$window")
import -window "$window" "$WORK/before.png"
for keys in ctrl+b ctrl+n ctrl+m; do
    xdotool key "$keys"
    tries=50
    while [ "$(window_size "$window")" = "$size" ]; do
        tries=$((tries - 1))
        [ $tries -gt 0 ] || fail "$keys should change the layout at 150 %"
        sleep 0.1
    done
    size=$(window_size "$window")
done
expect_window_count "$APP_PID" "$MAIN_TITLE_REGEX" 1 "the window after the round trip"
import -window "$window" "$WORK/after.png"
for picture in before after; do
    "$CONVERT" "$WORK/$picture.png" -crop 720x415+0+0 +repage "$WORK/$picture-common.png"
done
differing=$(compare -metric AE "$WORK/before-common.png" "$WORK/after-common.png" null: 2>&1 || true)
expect_eq 0 "$differing" "pixels that differ after large, small, medium and large at 150 %"
stop_app "$APP_PID"
start_app
window=$(main_window "$APP_PID")
read -r icon_x icon_y <<<"$(tray_icon "$APP_PID")"

# --- dragging -----------------------------------------------------------------
before=$(position "$window")
drag "$window" "$SLIDER_X" "$SLIDER_Y" 1
expect_eq "$before" "$(position "$window")" "a drag on a slider should not move the window"
# expect_window_stays WHAT: the window must not follow the pointer once the
# buttons are up. The pause proves that nothing happens, so it is a sleep.
expect_window_stays()
{
    local before
    before=$(position "$window")
    xdotool mousemove_relative 37 23
    sleep 0.5
    xdotool mousemove 1200 1000 # off the window, where no hint (tool tip) opens
    sleep 0.5
    expect_eq "$before" "$(position "$window")" "$1: the window should stay once the buttons are up"
    expect_window_count "$APP_PID" '' 2 "$1: only the window and the tray icon"
}
for button in 1 2 3; do
    before=$(position "$window")
    drag_window "$window" "$PANEL_X" "$PANEL_Y" "$button"
    read -r x0 y0 <<<"$before"
    expect_eq "$((x0 + 40)) $((y0 + 30))" "$(position "$window")" "a drag with button $button on a panel moves the window"
    expect_window_stays "after a drag with button $button"
done
for button in 1 3; do
    xdotool mousemove --window "$window" "$PANEL_X" "$PANEL_Y" click "$button"
    # A right click is also a request for the window's context menu: whether
    # it opens depends on who sees the release first, Qt or the window manager.
    [ "$button" -ne 3 ] || xdotool key Escape
    expect_window_stays "after a click with button $button on a panel"
done
# The right click after a drag is not lost: it opens the main menu.
main_menu "$window" Escape

# --- start at log-on ------------------------------------------------------------
entry="$XDG_CONFIG_HOME/autostart/Tintorello.desktop"
main_menu "$window" Up Up Up Up Up Up Up Return
[ -f "$entry" ] || fail "开机启动 should create $entry"
grep -qxF "Exec=\"$APP\" /autostart" "$entry" || fail "the autostart entry should run the program with /autostart: $(cat "$entry")"
main_menu "$window" Up Up Up Up Up Up Up Return
[ ! -e "$entry" ] || fail "开机启动 again should remove $entry"

# --- Exit from the tray menu saves the run's settings ----------------------------
xdotool key --window "$window" ctrl+b # the small layout
xdotool mousemove "$icon_x" "$icon_y" click 3
expect_window_count "$APP_PID" '' 3 "the tray icon's menu should open on a right click"
xdotool key Up Return
expect_ended "$APP_PID" "退出 in the tray menu"
tr -d '\r' <"$WORK/bin/Tintorello.ini" | grep -qx 'layout=0' ||
    fail "the settings file should hold the small layout: $(tr -d '\r' <"$WORK/bin/Tintorello.ini" | grep -i layout)"

# --- closing for real, promptly -------------------------------------------------
for argument in /notray /allowclose; do
    start_app "$argument"
    window=$(main_window "$APP_PID")
    xdotool windowactivate --sync "$window"
    xdotool key alt+F4 # the close box: the small layout saved above hides the close button
    expect_ended_promptly "$APP_PID" "the close box with $argument"
done

# --- the position survives restarts unchanged ------------------------------------
# The window manager's frame lies around the window: what is saved must be
# what is restored, or the window moves by the frame at every start.
positions=()
for run in 1 2 3; do
    start_app /allowclose
    window=$(main_window "$APP_PID")
    xdotool windowactivate --sync "$window"
    xdotool key alt+F4
    expect_ended_promptly "$APP_PID" "a close with /allowclose (run $run)"
    positions+=("$(grep -m1 '^NormPos=' "$SETTINGS" | tr -d '\r')")
done
expect_eq "${positions[0]}" "${positions[1]}" "NormPos after a second run"
expect_eq "${positions[0]}" "${positions[2]}" "NormPos after a third run"

# --- the frame saved is the window manager's frame at that moment -----------------
# The toolkit reads the frame's margins once and keeps them: a window saved
# before it noticed the frame was saved without it. Here the frame's extents
# change under the running window (the toolkit does not notice) and the
# position saved must follow what the window manager says.
start_app /allowclose
window=$(main_window "$APP_PID")
xprop -id "$window" -f _NET_FRAME_EXTENTS 32c -set _NET_FRAME_EXTENTS 7,9,31,5
read -r x y width height <<<"$(window_geometry "$window")"
kill -TERM "$APP_PID"
expect_ended_promptly "$APP_PID" "SIGTERM after the frame changed"
expect_eq "NormPos=$((x - 7)),$((y - 31)),$((x + width + 9)),$((y + height + 5))" \
    "$(grep -m1 '^NormPos=' "$SETTINGS" | tr -d '\r')" "NormPos after the frame changed"

# --- ending while the window is in the tray: "退出" and SIGTERM -------------------
hide_to_tray()
{
    xdotool windowactivate --sync "$1"
    xdotool key alt+F4
    expect_window_count "$APP_PID" "$MAIN_TITLE_REGEX" 0 "the close box should hide the window in the tray"
}
# open_tray_menu_over_hidden_window: a right click on the tray icon opens the
# menu; on a loaded machine a click that comes while the window is still
# going is sometimes not taken, so it is given three tries. What is tested
# here is ending from the menu.
open_tray_menu_over_hidden_window()
{
    local attempt tries
    for attempt in 1 2 3; do
        sleep 0.5 # two clicks closer than the double-click time are a double click
        xdotool mousemove "$icon_x" "$icon_y" click 3
        tries=50
        while [ $tries -gt 0 ]; do
            [ "$(visible_windows "$APP_PID" | grep -c .)" -ne 2 ] || return 0
            tries=$((tries - 1))
            sleep 0.1
        done
    done
    fail "the tray icon's menu should open over the hidden window"
}
for ending in tray-menu sigterm; do
    rm -f "$SETTINGS"
    start_app
    window=$(main_window "$APP_PID")
    read -r icon_x icon_y <<<"$(tray_icon "$APP_PID")"
    xdotool key --window "$window" ctrl+b # the small layout, to be saved
    hide_to_tray "$window"
    if [ "$ending" = tray-menu ]; then
        open_tray_menu_over_hidden_window
        xdotool key Up Return
    else
        kill -TERM "$APP_PID"
    fi
    expect_ended_promptly "$APP_PID" "$ending with the window in the tray"
    tr -d '\r' <"$SETTINGS" | grep -qx 'layout=0' || fail "$ending in the tray should save the run's settings"
done
rm -f "$SETTINGS"
start_app /autostart
tray_icon "$APP_PID" >/dev/null
kill -TERM "$APP_PID"
expect_ended_promptly "$APP_PID" "SIGTERM after /autostart, the window never shown"
tr -d '\r' <"$SETTINGS" | grep -qx 'FormVersion=0' || fail "SIGTERM after /autostart should save the settings"

# --- /autostart begins in the tray ----------------------------------------------
start_app /autostart
read -r icon_x icon_y <<<"$(tray_icon "$APP_PID")"
expect_window_count "$APP_PID" "$MAIN_TITLE_REGEX" 0 "/autostart should start without a window"
click_tray_icon
main_window "$APP_PID" >/dev/null
stop_app "$APP_PID"
