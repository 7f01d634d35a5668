#!/usr/bin/env bash
# Settings persistence: the colour, the notation and a palette slot chosen in
# one run are there in the next, after Exit and after SIGTERM alike; what
# another program wrote into the settings file survives a run.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "$@"
KEEP_SETTINGS=1

readonly PALETTE_X=3 PALETTE_Y=194
slot_x() { echo $((PALETTE_X + 98 + ($1 - 1) % 8 * 26 + 11)); }
slot_y() { echo $((PALETTE_Y + 4 + ($1 - 1) / 8 * 25 + 11)); }

# setting KEY: the value of KEY in the settings file.
setting()
{
    grep -a "^$1=" "$SETTINGS_FILE" | head -1 | cut -d= -f2- | tr -d '\r'
}

expect_setting()
{
    expect_eq "$2" "$(setting "$1")" "$3: $1 in the settings file"
}

[ ! -e "$SETTINGS_FILE" ] || fail "a fresh copy should start without a settings file"
start_app
window=$(main_window "$APP_PID")
expect_swatch "$window" "$DEFAULT_COLOUR" "first run"
choose_first_notation "$window" "$APP_PID"
click_code_edit "$window"
xdotool key ctrl+a
xdotool type --delay 20 '#ff8000'
xdotool key Return
expect_swatch "$window" FF8000 "after applying #ff8000"
xdotool mousemove --window "$window" "$(slot_x 2)" "$(slot_y 2)" click 2
expect_pixel "$window" "$(slot_x 2)" "$(slot_y 2)" FF8000 "slot 2 after a middle click"

# Exit (its key works wherever the focus is).
click_code_edit "$window"
xdotool key alt+F4
wait_until_gone "$APP_PID" "$WAIT_SECONDS" || fail "Alt+F4 (Exit) should end the program"
[ -f "$SETTINGS_FILE" ] || fail "Exit should leave a settings file beside the program"
head -1 "$SETTINGS_FILE" | grep -q $'^\\[Tintorello\\]\r$' || fail "the file should begin with [Tintorello] and CR LF"
expect_setting pnlColor_Color 33023 "after Exit"
expect_setting cbxDisplay_ItemIndex 0 "after Exit"
expect_setting mempan2_Color 33023 "after Exit"

# Another program adds a key to the program's section and a section of its own.
sed -i $'s/^\\[Tintorello\\]\r$/[Tintorello]\r\\nWrittenElsewhere=kept\r/' "$SETTINGS_FILE"
printf '[Another program]\r\nits key=its value\r\n\r\n' >>"$SETTINGS_FILE"

start_app
window=$(main_window "$APP_PID")
expect_swatch "$window" FF8000 "the colour of the last run"
expect_pixel "$window" "$(slot_x 2)" "$(slot_y 2)" FF8000 "slot 2 as the last run left it"
printf 'sentinel' | xclip -i -selection clipboard
expect_clipboard sentinel "clipboard set by the test"
click_copy_button "$window"
expect_clipboard '#FF8000' "the code in the notation of the last run (HTML Hex)"

# SIGTERM ends the program as Exit does: the settings are saved.
click "$window" "$(slot_x 9)" "$(slot_y 9)"
expect_swatch "$window" F4CA16 "after clicking slot 9"
stop_app "$APP_PID"
expect_setting pnlColor_Color 1493748 "after SIGTERM"
expect_setting WrittenElsewhere kept "a key another program wrote"
grep -aq $'^\\[Another program\\]\r$' "$SETTINGS_FILE" || fail "another program's section should survive a run"
expect_setting 'its key' 'its value' "another program's section"
