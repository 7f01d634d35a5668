#!/usr/bin/env bash
# Palette files through the Windows build's own dialogs and real files: a
# palette saved is written where the user named it and loads back; a
# UTF-16 palette written elsewhere loads.
# Usage: palette_files.sh UNPACKED-ZIP-FOLDER PALETTE-FIXTURES-FOLDER
set -euo pipefail
source "$(dirname "$0")/lib.sh"
windows_init "$1"
FIXTURES=${2:-}
[ -f "$FIXTURES/utf16le_bom.plt" ] || fail "usage: $0 UNPACKED-ZIP-FOLDER PALETTE-FIXTURES-FOLDER"

readonly PALETTE_X=3 PALETTE_Y=194
readonly OPEN_X=62 OPEN_Y=209 SAVE_X=85 SAVE_Y=209 # the palette's open and save buttons
slot_x() { echo $((PALETTE_X + 98 + ($1 - 1) % 8 * 26 + 11)); }
slot_y() { echo $((PALETTE_Y + 4 + ($1 - 1) / 8 * 25 + 11)); }
expect_slot() { expect_pixel "$window" "$(slot_x "$1")" "$(slot_y "$1")" "$2" "$3"; }

# through_dialog BUTTON-X BUTTON-Y FILE: opens the dialog with the button,
# types FILE's Windows name and takes it. The dialog is the window with a
# title beside the main window (a button's tooltip has none).
through_dialog()
{
    click "$window" "$1" "$2"
    expect_window_count "$APP_PID" . 2 "the file dialog should show"
    local dialog
    dialog=$(visible_windows "$APP_PID" . | grep -vx "$window" | head -1)
    xdotool windowfocus --sync "$dialog" type --delay 0 "Z:$3"
    xdotool key Return
    expect_window_count "$APP_PID" . 1 "the file dialog should close on Return"
}

start_app FF8000
window=$(main_window "$APP_PID")
xdotool mousemove --window "$window" "$(slot_x 2)" "$(slot_y 2)" click 2
expect_slot 2 FF8000 "slot 2 after a middle click"

through_dialog $SAVE_X $SAVE_Y "$WORK/saved.plt"
[ -f "$WORK/saved.plt" ] || fail "the palette should be saved as $WORK/saved.plt"
expect_eq '$000080FF' "$(sed -n 2p "$WORK/saved.plt" | tr -d '\r')" "slot 2 in the saved file"

click "$window" "$(slot_x 9)" "$(slot_y 9)"
expect_swatch "$window" F4CA16 "the colour of slot 9"
xdotool mousemove --window "$window" "$(slot_x 2)" "$(slot_y 2)" click 2
expect_slot 2 F4CA16 "slot 2 after another middle click"
through_dialog $OPEN_X $OPEN_Y "$WORK/saved.plt"
expect_slot 2 FF8000 "slot 2 loaded back from the saved file"

cp "$FIXTURES/utf16le_bom.plt" "$WORK/utf16.plt"
through_dialog $OPEN_X $OPEN_Y "$WORK/utf16.plt"
expect_slot 1 FF0000 "slot 1 of a UTF-16 palette (clRed)"
expect_slot 2 00FF00 "slot 2 of a UTF-16 palette (clLime)"
expect_slot 3 FF8040 "slot 3 of a UTF-16 palette (\$004080FF)"
stop_app "$APP_PID"
