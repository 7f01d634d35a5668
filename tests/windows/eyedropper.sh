#!/usr/bin/env bash
# The Windows build's eyedropper takes the exact screen pixel under the
# pointer: the test picture is shown, the dropper is pressed, moved onto a
# pixel and released.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
windows_init "$1"
readonly GRAB_X=328 GRAB_Y=127 # the dropper button's centre
show_test_picture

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
dropper 1200 100 $ROOT_COLOUR "the root window"
stop_app "$APP_PID"
