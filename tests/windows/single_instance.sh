#!/usr/bin/env bash
# One copy per user on Windows: a second plain start asks the running copy
# to come back (its window hidden in the tray shows again) and ends with
# status 0; /multi starts a second window beside the first.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
windows_init "$1"

start_app
window=$(main_window "$APP_PID")
close_window "$window" # without /allowclose the window goes to the tray
tries=$((WAIT_SECONDS * 10))
while [ -n "$(visible_windows "$APP_PID" "$MAIN_TITLE_REGEX")" ]; do
    tries=$((tries - 1))
    [ $tries -gt 0 ] || fail "Alt+F4 should hide the window in the tray"
    sleep 0.1
done
kill -0 "$APP_PID" 2>/dev/null || fail "the copy should keep running in the tray"

run_app_to_end "$WAIT_SECONDS"
expect_eq 0 "$APP_STATUS" "a second plain start's exit status"
main_window "$APP_PID" >/dev/null # the running copy shows its window again
expect_eq 1 "$(windows_pids tintorello.exe | grep -c .)" "copies running after a second plain start"

first=$APP_PID
start_app /multi
main_window "$APP_PID" >/dev/null
kill -0 "$first" 2>/dev/null || fail "the first copy should go on running beside /multi"
expect_eq 2 "$(windows_pids tintorello.exe | grep -c .)" "copies running after /multi"
stop_app "$APP_PID"
stop_app "$first"
