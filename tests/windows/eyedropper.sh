#!/usr/bin/env bash
# The Windows build's eyedropper takes the exact screen pixel under the
# pointer: a picture of known pixels is shown at a known place, the dropper
# is pressed, moved onto a pixel and released.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
windows_init "$1"
command -v xsetroot >/dev/null || fail "the tool 'xsetroot' is missing (scripts/windows-check installs it)"
command -v display >/dev/null || fail "ImageMagick's 'display' is missing (scripts/windows-check installs it)"

# 40 × 40 at (1100, 850): white with one black pixel at (10, 10), its
# right half blue with one red pixel at (30, 30).
readonly ROOT=123456 WHITE=FFFFFF BLACK=000000 BLUE=3A7BC4 RED=E0301E
readonly PICTURE_X=1100 PICTURE_Y=850
readonly GRAB_X=328 GRAB_Y=127 # the dropper button's centre
xsetroot -solid "#$ROOT"
"$CONVERT" -size 40x40 xc:white -fill "#$BLUE" -draw 'rectangle 20,0 39,39' -fill black -draw 'point 10,10' \
    -fill "#$RED" -draw 'point 30,30' "$WORK/picture.png"
timeout "$APP_LIFETIME" display -geometry "+$PICTURE_X+$PICTURE_Y" -borderwidth 0 "$WORK/picture.png" &
HELPER_PIDS+=($!)
tries=$((WAIT_SECONDS * 4))
until [ "$(screen_pixel $((PICTURE_X + 30)) $((PICTURE_Y + 30)))" = $RED ]; do
    tries=$((tries - 1))
    [ $tries -gt 0 ] || fail "the test picture did not appear at $PICTURE_X,$PICTURE_Y"
    sleep 0.25
done

start_app 4169E1
window=$(main_window "$APP_PID")
# dropper X Y COLOUR WHAT: a grab released over screen pixel X, Y.
dropper()
{
    xdotool mousemove --window "$window" $GRAB_X $GRAB_Y mousedown 1
    xdotool mousemove "$1" "$2"
    expect_swatch "$window" "$3" "$4, while the dropper is held"
    xdotool mouseup 1
    expect_swatch "$window" "$3" "$4, after the release"
}
dropper $((PICTURE_X + 10)) $((PICTURE_Y + 10)) $BLACK "the black pixel"
dropper $((PICTURE_X + 11)) $((PICTURE_Y + 11)) $WHITE "the white pixel beside the black one"
dropper $((PICTURE_X + 30)) $((PICTURE_Y + 30)) $RED "the red pixel"
dropper $((PICTURE_X + 31)) $((PICTURE_Y + 30)) $BLUE "the blue pixel beside the red one"
dropper 1200 100 $ROOT "the root window"
stop_app "$APP_PID"
