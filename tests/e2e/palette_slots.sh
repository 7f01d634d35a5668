#!/usr/bin/env bash
# The palette slots: a middle click stores the current colour in a slot, a
# click takes a slot's colour, a double click puts its code on the clipboard;
# a FIFO chosen in the open dialog is refused at once.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

# Centre of slot N (1 ... 16): two rows of eight, 26 px apart across and 25 down.
readonly PALETTE_X=3 PALETTE_Y=194
slot_x() { echo $((PALETTE_X + 98 + ($1 - 1) % 8 * 26 + 11)); }
slot_y() { echo $((PALETTE_Y + 4 + ($1 - 1) / 8 * 25 + 11)); }

start_app FF8000
window=$(main_window "$APP_PID")
choose_first_notation "$window" "$APP_PID"

xdotool mousemove --window "$window" "$(slot_x 2)" "$(slot_y 2)" click 2
expect_pixel "$window" "$(slot_x 2)" "$(slot_y 2)" FF8000 "slot 2 after a middle click with #FF8000 current"
expect_swatch "$window" FF8000 "swatch after storing into slot 2"

click "$window" "$(slot_x 9)" "$(slot_y 9)"
expect_swatch "$window" F4CA16 "swatch after clicking slot 9"

printf 'sentinel' | xclip -i -selection clipboard
expect_clipboard sentinel "clipboard set by the test"
xdotool mousemove --window "$window" "$(slot_x 11)" "$(slot_y 11)" click --repeat 2 --delay 80 1
expect_clipboard '#EB4C42' "clipboard after double-clicking slot 11"
expect_swatch "$window" EB4C42 "swatch after double-clicking slot 11"

# A FIFO chosen in the real open dialog, with a writer holding it open that
# never writes: refused with a message at once, and the window goes on.
readonly OPEN_X=61 OPEN_Y=209 # the palette's open button
mkfifo "$WORK/held.plt"
sleep "$APP_LIFETIME" <>"$WORK/held.plt" &
HELPER_PIDS+=($!)
click "$window" $OPEN_X $OPEN_Y
expect_window_count "$APP_PID" '' 2 "the open dialog should show"
dialog=$(visible_windows "$APP_PID" | grep -vx "$window" | head -1)
xdotool windowfocus --sync "$dialog" type --delay 0 "$WORK/held.plt"
xdotool key Return
expect_window_count "$APP_PID" "$MESSAGE_TITLE_REGEX" 1 "a FIFO chosen as a palette file should be refused with a message"
# With no window manager the box has the keyboard only once it asked for it,
# which on a loaded machine comes after it shows.
box=$(visible_windows "$APP_PID" "$MESSAGE_TITLE_REGEX" | head -1)
xdotool windowfocus --sync "$box" key Return
expect_window_count "$APP_PID" '' 1 "the message should close with Return"
click "$window" "$(slot_x 9)" "$(slot_y 9)"
expect_swatch "$window" F4CA16 "the window answering after the FIFO was refused"
stop_app "$APP_PID"
