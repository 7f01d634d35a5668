#!/usr/bin/env bash
# A colour given on the command line is the first colour the window shows.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

# argument -> swatch colour
CASES=(
    "FF8000 FF8000"
    "#1E90FF 1E90FF"
    "12345 123405" # the pairs are 12, 34 and the lone 5
)

for case in "${CASES[@]}"; do
    read -r argument expected <<<"$case"
    start_app "$argument"
    window=$(main_window "$APP_PID")
    expect_eq "$CLIENT_SIZE" "$(window_size "$window")" "client size of the main window started with $argument"
    expect_swatch "$window" "$expected" "swatch after starting with $argument"
    stop_app "$APP_PID"
done
