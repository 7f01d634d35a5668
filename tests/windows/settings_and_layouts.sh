#!/usr/bin/env bash
# The Windows build's start and end: the colour argument is the first colour
# shown, the layouts change by key, and a close with /allowclose writes
# Tintorello.ini beside the executable, which the next start restores.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
windows_init "$1"

start_app /allowclose FF8000
window=$(main_window "$APP_PID")
expect_swatch "$window" FF8000 "the colour argument"

# switch_layout WINDOW KEY: presses KEY and waits until the window's size
# changes (Ctrl+B small, Ctrl+N medium, Ctrl+M large).
switch_layout()
{
    local window=$1 key=$2 before tries=$((WAIT_SECONDS * 10))
    before=$(window_size "$window")
    xdotool windowfocus --sync "$window" key "$key"
    while [ "$(window_size "$window")" = "$before" ]; do
        tries=$((tries - 1))
        [ $tries -gt 0 ] || fail "$key should change the layout (the window stays $before)"
        sleep 0.1
    done
}
switch_layout "$window" ctrl+b
switch_layout "$window" ctrl+n
switch_layout "$window" ctrl+m
expect_eq "$CLIENT_SIZE" "$(window_size "$window")" "the large layout's size after Ctrl+M"
switch_layout "$window" ctrl+b
small=$(window_size "$window")

[ ! -e "$SETTINGS_FILE" ] || fail "nothing should be saved before the window closes"
close_window "$window"
wait_until_gone "$APP_PID" "$WAIT_SECONDS" || fail "a close with /allowclose should end the program"
expect_eq 0 "$(app_status)" "the exit status after a close with /allowclose"
[ -f "$SETTINGS_FILE" ] || fail "the close should write Tintorello.ini beside tintorello.exe"
head -1 "$SETTINGS_FILE" | grep -q $'^\\[Tintorello\\]\r$' || fail "the file should begin with [Tintorello] and CR LF"
expect_eq 33023 "$(setting pnlColor_Color)" "the colour saved (FF8000 as a Windows colour value)"
expect_eq 0 "$(setting layout)" "the small layout saved"

KEEP_SETTINGS=1
start_app
window=$(main_window "$APP_PID")
expect_swatch "$window" FF8000 "the colour restored from Tintorello.ini"
expect_eq "$small" "$(window_size "$window")" "the layout restored from Tintorello.ini"
stop_app "$APP_PID"
