#!/usr/bin/env bash
# Pick mode in the Windows build: a second start with /pick hands it to the
# running copy, the loupe follows the pointer and Return takes the exact
# pixel under it.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
windows_init "$1"
show_test_picture

start_app 4169E1
first=$APP_PID
window=$(main_window "$first")
loupe_shown() { expect_window_count "$first" '^取色$' "$1" "$2"; }

xdotool mousemove $(at 30 30)
run_app_to_end "$WAIT_SECONDS" /pick
expect_eq 0 "$APP_STATUS" "tintorello /pick beside a running copy"
loupe_shown 1 "the loupe after /pick"
xdotool key Return
loupe_shown 0 "the loupe after Return"
expect_swatch "$window" $RED "the red pixel taken with Return"
stop_app "$first"
echo "pick mode under Wine: all checks passed"
