#!/usr/bin/env bash
# The eyedropper on the real screen: a picture of known pixels shown at a
# known place over a root window of a known colour; the dropper is pressed,
# moved there and released with xdotool, and the swatch, the enlarged view
# and the X clipboard are read back. SCALE (1 or 2) runs the program at that
# QT_SCALE_FACTOR: positions on the screen stay physical pixels, positions
# inside the window scale.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "$@"
SCALE=${SCALE:-1}
export QT_SCALE_FACTOR=$SCALE
show_test_picture

# Places in the window, at the design's size.
s() { echo $(($1 * SCALE)); }
readonly GRAB_X=328 GRAB_Y=127 # the dropper button's centre
readonly VIEW_X=315 VIEW_Y=144 # the enlarged view's top left corner

view_pixel() { pixel_at "$window" "$(s $((VIEW_X + $1)))" "$(s $((VIEW_Y + $2)))"; }
view_device_pixel() { pixel_at "$window" $(($(s $VIEW_X) + $1)) $(($(s $VIEW_Y) + $2)); }
# block_of CELL CELLS VIEW: the first and last view pixels showing CELL.
block_of() { echo $((($1 * $3 + $2 - 1) / $2)) $(((($1 + 1) * $3 + $2 - 1) / $2 - 1)); }
ZOOM=4 # the enlarged view's zoom, as the last shift+F key set it

# wait_for_tick: waits until a tick of the grab has shown the pointer's place:
# the enlarged view's first device pixel of the pointer's block (a corner the
# crosshair leaves alone) shows the screen pixel under the pointer. A tick
# takes the colour and draws the view together.
wait_for_tick()
{
    local location px py view_w view_h left top tries=100
    location=$(xdotool getmouselocation) # x:X y:Y screen:S window:W
    px=${location#x:} py=${location#* y:}
    px=${px%% *} py=${py%% *}
    view_w=$(s 165) view_h=$(s 132)
    read -r left _ <<<"$(block_of $((view_w / ZOOM / 2)) $((view_w / ZOOM)) "$view_w")"
    read -r top _ <<<"$(block_of $((view_h / ZOOM / 2)) $((view_h / ZOOM)) "$view_h")"
    until [ "$(view_device_pixel "$left" "$top")" = "$(screen_pixel "$px" "$py")" ]; do
        tries=$((tries - 1))
        [ $tries -gt 0 ] || fail "no tick of the grab showed the pixel at $px, $py"
        sleep 0.1
    done
}

# grab X Y [KEYS...]: presses the dropper, moves to X Y, waits for a tick
# there, presses KEYS during the grab and releases. The view is cleared
# first: a view left by an earlier grab at the same place is no tick.
grab()
{
    local x=$1 y=$2
    shift 2
    xdotool key ctrl+alt+q
    xdotool mousemove --window "$window" "$(s $GRAB_X)" "$(s $GRAB_Y)" mousedown 1
    xdotool mousemove "$x" "$y"
    wait_for_tick
    [ $# -eq 0 ] || { xdotool key "$@" && wait_for_tick; }
    xdotool mouseup 1
}

start_app 4169E1
window=$(main_window "$APP_PID")
# HTML Hex: the first item of the notation list.
click "$window" "$(s $((CODE_BOX_X + 48)))" "$(s $((CODE_BOX_Y + 14)))"
expect_window_count "$APP_PID" '' 2 "the notation list should open on a click"
xdotool key Home Return
expect_window_count "$APP_PID" '' 1 "the notation list should close after Return"
xdotool windowfocus --sync "$window"

# Auto-copy after a grab: the tenth item of the menu of the options button.
click "$window" "$(s 270)" "$(s 264)"
expect_window_count "$APP_PID" '' 2 "the menu should open from the options button"
xdotool key Down Down Down Down Down Down Down Down Down Down Return
expect_window_count "$APP_PID" '' 1 "the context menu should close after Return"

# One pixel, then the means of 3 × 3 (8 white + 1 black) and 5 × 5 around
# the pixel diagonally next to the black one.
grab $(at 11 11)
expect_swatch "$window" $WHITE "one pixel at the white pixel next to the black one"
expect_clipboard "#$WHITE" "auto-copy after the one-pixel grab"
grab $(at 10 10)
expect_swatch "$window" $BLACK "one pixel on the black pixel: the pixel exactly under the pointer"
xdotool key ctrl+alt+3
grab $(at 11 11)
expect_swatch "$window" E2E2E2 "3x3 mean of 8 white and 1 black pixel"
expect_clipboard "#E2E2E2" "auto-copy after the 3x3 grab"
xdotool key ctrl+alt+5
grab $(at 11 11)
expect_swatch "$window" F4F4F4 "5x5 mean of 24 white and 1 black pixel"
xdotool key ctrl+alt+1
grab 1200 100
expect_swatch "$window" $ROOT_COLOUR "one pixel of the root window"

# The enlarged view at zoom 4 around a blue pixel: at 1x the capture of
# 41 × 33 starts 20, 16 up and left of the pointer (82 × 66 from 41, 33 at
# 2x), each pixel about 4 device pixels wide.
grab $(at 30 10)
expect_swatch "$window" $BLUE "one pixel in the blue half"
expect_eq $BLUE "$(view_pixel 100 100)" "the enlarged view right of the pointer (blue half)"
expect_eq $WHITE "$(view_pixel 30 100)" "the enlarged view left of the pointer (white half)"
expect_eq $ROOT_COLOUR "$(view_pixel 100 5)" "the enlarged view above the picture (root window)"

# A press on the enlarged view picks its pixel.
click "$window" "$(s $((VIEW_X + 30)))" "$(s $((VIEW_Y + 100)))"
expect_swatch "$window" $WHITE "press on the white part of the enlarged view"
click "$window" "$(s $((VIEW_X + 100)))" "$(s $((VIEW_Y + 5)))"
expect_swatch "$window" $ROOT_COLOUR "press on the root window's part of the enlarged view"

# The view is 165 x 132 logical pixels, SCALE times as many device pixels; at
# zoom Z it shows (device width div Z) x (device height div Z) screen pixels,
# each as a block of about Z x Z device pixels, and the cross is centred on
# the block of the pixel under the pointer.
for zoom in 4 8; do
    xdotool key "shift+F$zoom"
    ZOOM=$zoom
    view_w=$(s 165) view_h=$(s 132)
    cells_x=$((view_w / zoom)) cells_y=$((view_h / zoom))
    read -r left right <<<"$(block_of $((cells_x / 2)) "$cells_x" "$view_w")"
    read -r top bottom <<<"$(block_of $((cells_y / 2)) "$cells_y" "$view_h")"
    centre_x=$(((left + right + 1) / 2)) centre_y=$(((top + bottom + 1) / 2))
    [ $((right - left + 1)) -ge "$zoom" ] || fail "zoom $zoom: a block of $((right - left + 1)) device pixels"
    grab $(at 10 10)
    expect_swatch "$window" $BLACK "zoom $zoom: the black pixel"
    expect_eq $BLACK "$(view_device_pixel "$centre_x" "$centre_y")" "zoom $zoom: the cross's centre (inverted twice)"
    expect_eq $BLACK "$(view_device_pixel "$left" "$top")" "zoom $zoom: the black block's top left device pixel"
    expect_eq $BLACK "$(view_device_pixel "$right" "$bottom")" "zoom $zoom: the black block's bottom right device pixel"
    expect_eq $WHITE "$(view_device_pixel $((left - 1)) $((top - 1)))" "zoom $zoom: the white pixel left of and above it"
    expect_eq $WHITE "$(view_device_pixel $((right + 1)) $((bottom + 1)))" "zoom $zoom: the white pixel right of and below it"
done
xdotool key shift+F4
ZOOM=4

# The arrow keys move the pointer by one physical pixel, Shift+arrow by ten.
grab $(at 29 30) Right
expect_swatch "$window" $RED "Right from the pixel left of the red one"
expect_clipboard "#$RED" "auto-copy after the nudged grab"
grab $(at 30 20) shift+Down
expect_swatch "$window" $RED "Shift+Down from ten pixels above the red one"

# Esc ends the grab with the colour from before it and copies nothing.
grab $(at 5 5) Escape
expect_swatch "$window" $RED "the colour from before the grab cancelled with Esc"
expect_clipboard "#$RED" "the clipboard after a cancelled grab"
stop_app "$APP_PID"

# The colours taken, newest first, each once, are kept in the settings file's
# own section and survive a restart.
expected=
i=0
for taken in $RED $BLACK $BLUE $ROOT_COLOUR F4F4F4 E2E2E2 $WHITE; do
    expected+="Color$i=$(colour_as_written "$taken")"$'\n'
    i=$((i + 1))
done
expect_eq "${expected%$'\n'}" "$(picks_saved)" "the history of picks in the settings file"
KEEP_SETTINGS=1 start_app
main_window "$APP_PID" >/dev/null
stop_app "$APP_PID"
expect_eq "${expected%$'\n'}" "$(picks_saved)" "the history of picks after a restart"
xsetroot -solid black # as the server started
echo "eyedropper (scale $SCALE): all checks passed"
