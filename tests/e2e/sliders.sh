#!/usr/bin/env bash
# The channel sliders under the real pointer: a drag, wheel turns over a
# slider (one step each, none sideways), and the colour they give.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

# The red and green sliders' tracks in the window: the RGB panel sits at
# 101,3, the sliders at 71 in it, the red one's centre line 10 below its top at 8.
readonly RED_Y=21 GREEN_Y=45 TRACK_LEFT=182 TRACK_RIGHT=298

start_app 0A141E
window=$(main_window "$APP_PID")
expect_swatch "$window" 0A141E "swatch at start"

xdotool mousemove --window "$window" $((TRACK_LEFT + 5)) $RED_Y mousedown 1
for x in 200 250 300 400; do
    xdotool mousemove --window "$window" $x $RED_Y
done
xdotool mouseup 1
expect_swatch "$window" FF141E "swatch after dragging red beyond the right end"

xdotool mousemove --window "$window" $(((TRACK_LEFT + TRACK_RIGHT) / 2)) $RED_Y click 5
expect_swatch "$window" FE141E "swatch after one wheel turn down over red"
xdotool click 6 click 7
xdotool click 4 click 4
expect_swatch "$window" FF141E "swatch after two turns up over red, which stops at 255"

xdotool mousemove --window "$window" $(((TRACK_LEFT + TRACK_RIGHT) / 2)) $GREEN_Y click 4
expect_swatch "$window" FF151E "swatch after one wheel turn up over green"
stop_app "$APP_PID"
