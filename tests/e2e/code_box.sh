#!/usr/bin/env bash
# The code box: a typed code applied with Return, a pasted code in any
# notation's own form, and the copy button.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

type_into_code_edit()
{
    click_code_edit "$1"
    xdotool key ctrl+a
    xdotool type --delay 20 "$2"
}

# Under "HTML Hex" a typed code applied with Return recolours the swatch and
# the edit shows it normalised.
start_app FF8000
window=$(main_window "$APP_PID")
choose_first_notation "$window" "$APP_PID"
click_copy_button "$window"
expect_clipboard '#FF8000' "copy right after choosing HTML Hex"
type_into_code_edit "$window" '#00ff7f'
xdotool key Return
expect_swatch "$window" 00FF7F "swatch after typing #00ff7f and Return"
click_copy_button "$window"
expect_clipboard '#00FF7F' "copy after applying #00ff7f"

# A code pasted from the clipboard in another notation's own form is taken;
# the notation stays, so the edit shows it as HTML Hex. What reads in none
# is refused with the message.
for pasted in 'rgb(200, 100, 50)' 'oklch(0.62796 0.25768 29.23)'; do
    printf '%s' "$pasted" | xclip -i -selection clipboard
    click_code_edit "$window"
    xdotool key ctrl+a ctrl+v Return
    case $pasted in rgb*) expected=C86432 ;; *) expected=FF0000 ;; esac
    expect_swatch "$window" $expected "swatch after pasting '$pasted' under HTML Hex"
    click_copy_button "$window"
    expect_clipboard "#$expected" "the edit shows the pasted colour in HTML Hex"
done
printf '200,100,50' | xclip -i -selection clipboard
click_code_edit "$window"
xdotool key ctrl+a ctrl+v Return
expect_window_count "$APP_PID" "$MESSAGE_TITLE_REGEX" 1 "plain numbers under HTML Hex should be refused"
xdotool key Return
expect_window_count "$APP_PID" "$MESSAGE_TITLE_REGEX" 0 "the message closes with Return"
expect_swatch "$window" FF0000 "the colour after a code that reads in no notation"
stop_app "$APP_PID"

# The copy button copies whatever the edit holds, applied or not; with no
# notation chosen, setting an empty code gives white.
start_app FF8000
window=$(main_window "$APP_PID")
# xdotool types a non-ASCII character by remapping a spare key, which a busy
# machine can lose; the Chinese part comes in through a paste instead.
type_into_code_edit "$window" 'not a code '
printf '颜色' | xclip -i -selection clipboard
xdotool key End ctrl+v
printf 'sentinel' | xclip -i -selection clipboard
expect_clipboard sentinel "clipboard set by the test"
click_copy_button "$window"
expect_clipboard 'not a code 颜色' "copy of text typed but not applied"
expect_swatch "$window" FF8000 "swatch after typing without applying"
click_code_edit "$window"
xdotool key ctrl+a BackSpace
click_set_button "$window"
expect_swatch "$window" FFFFFF "swatch after setting an empty code with no notation chosen"
stop_app "$APP_PID"
