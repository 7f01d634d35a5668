#!/usr/bin/env bash
# The colour wheel on a real X server: what is on screen is the generated
# picture pixel for pixel, before and after a value change; a press and a
# drag (which leaves the image) set the colour the wheel's mapping gives;
# every press is one undo step, however long the drag.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "$1"
SURFACE_PICTURE=${2:-}
[ -x "$SURFACE_PICTURE" ] || fail "usage: $0 PATH-TO-TINTORELLO PATH-TO-SURFACE_PICTURE"

readonly WHEEL_X=378 WHEEL_Y=3 WHEEL_W=105 WHEEL_H=106 # imgColorWheel, window-relative
readonly VALUE_EDIT_X=153 VALUE_EDIT_Y=178             # edtValue
readonly UNDO_X=328 UNDO_Y=94                          # btnUndo

# expect_wheel WINDOW VALUE: waits until the screen shows the wheel at VALUE.
expect_wheel()
{
    local window=$1 value=$2 x0 y0 tries=$((WAIT_SECONDS * 2)) differing
    "$SURFACE_PICTURE" wheel "$value" "$WHEEL_W" "$WHEEL_H" "$WORK/expected.ppm" || fail "surface_picture failed"
    read -r x0 y0 _ <<<"$(window_geometry "$window")"
    while :; do
        timeout 10 import -window root "$WORK/screen.png" || fail "could not take a screenshot"
        "$CONVERT" "$WORK/screen.png" -crop "${WHEEL_W}x${WHEEL_H}+$((x0 + WHEEL_X))+$((y0 + WHEEL_Y))" +repage \
            "$WORK/shown.ppm"
        differing=$(compare -metric AE "$WORK/shown.ppm" "$WORK/expected.ppm" null: 2>&1 || true)
        [ "$differing" != 0 ] || return 0
        tries=$((tries - 1))
        [ $tries -gt 0 ] || fail "the wheel at value $value: $differing pixels differ from the generated picture"
        sleep 0.5
    done
}

# wheel_colour X Y: the colour a press at image pixel X, Y gives at the value 128.
wheel_colour() { "$SURFACE_PICTURE" wheel-colour "$1" "$2" "$WHEEL_H" 128; }

wheel_point() { echo $((WHEEL_X + $1)) $((WHEEL_Y + $2)); }

start_app
window=$(main_window "$APP_PID")
expect_wheel "$window" 225 # the design colour RGB 65, 105, 225

click "$window" "$VALUE_EDIT_X" "$VALUE_EDIT_Y"
xdotool key ctrl+a
xdotool type --delay 20 128
expect_wheel "$window" 128
before=$(pixel_at "$window" "$SWATCH_X" "$SWATCH_Y")

# Press straight above the centre, then drag out past the left edge of the
# image: the pointer stays with the wheel, at full saturation.
read -r x y <<<"$(wheel_point 52 20)"
xdotool mousemove --window "$window" "$x" "$y" mousedown 1
expect_swatch "$window" "$(wheel_colour 52 20)" "swatch after pressing the wheel at (52, 20)"
read -r x y <<<"$(wheel_point -30 60)"
# Two moves a moment apart, so that the last one is a motion of its own.
xdotool mousemove --window "$window" "$((x + 5))" "$y" sleep 0.1 mousemove --window "$window" "$x" "$y"
expect_swatch "$window" "$(wheel_colour -30 60)" "swatch after dragging left of the image to (-30, 60)"
xdotool mouseup 1
after_first=$(pixel_at "$window" "$SWATCH_X" "$SWATCH_Y")

read -r x y <<<"$(wheel_point 80 85)"
xdotool mousemove --window "$window" "$x" "$y" click 1
expect_swatch "$window" "$(wheel_colour 80 85)" "swatch after clicking the wheel at (80, 85)"

click "$window" "$UNDO_X" "$UNDO_Y"
expect_swatch "$window" "$after_first" "first undo: back to the end of the first drag"
click "$window" "$UNDO_X" "$UNDO_Y"
expect_swatch "$window" "$before" "second undo: back to before the first press"
click "$window" "$UNDO_X" "$UNDO_Y"
sleep 0.3 # time for a change that must not come
expect_swatch "$window" "$before" "a third undo has nothing left to undo"
stop_app "$APP_PID"
