#!/usr/bin/env bash
# The window at a device pixel ratio of 2 (QT_SCALE_FACTOR=2) on a real X
# server: a press on the colour wheel picks the device pixel under the
# pointer, odd coordinates, the last column and the bottom row included.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "$1"
SURFACE_PICTURE=${2:-}
[ -x "$SURFACE_PICTURE" ] || fail "usage: $0 PATH-TO-TINTORELLO PATH-TO-SURFACE_PICTURE"
export QT_SCALE_FACTOR=2
readonly RATIO=2
readonly WHEEL_X=378 WHEEL_Y=3 WHEEL_H=106 # imgColorWheel, logical and window-relative
readonly VALUE=225                           # the design colour's value

start_app
window=$(main_window "$APP_PID")

# Device pixels of the wheel image; each gives another colour than the even
# pixel after it, which is where a rounded position would pick.
for point in "103 105" "107 101" "101 109" "109 107" "105 103" "99 113" "209 105" "105 211"; do
    read -r x y <<<"$point"
    expected=$("$SURFACE_PICTURE" wheel-colour "$x" "$y" $((RATIO * WHEEL_H)) "$VALUE")
    neighbour=$("$SURFACE_PICTURE" wheel-colour $((x + x % 2)) $((y + y % 2)) $((RATIO * WHEEL_H)) "$VALUE")
    [ "$expected" != "$neighbour" ] || fail "the point ($x, $y) does not tell its pixel from the next one"
    xdotool mousemove --window "$window" $((RATIO * WHEEL_X + x)) $((RATIO * WHEEL_Y + y)) click 1
    expect_pixel "$window" $((RATIO * SWATCH_X)) $((RATIO * SWATCH_Y)) "$expected" \
        "the swatch after a press on the wheel's device pixel ($x, $y)"
done
stop_app "$APP_PID"
echo PASS
