#!/usr/bin/env bash
# "开机启动" in the Windows build's main menu writes the user's Run value
# (the program's full path in quotes, then /autostart), and again removes it.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
windows_init "$1"

readonly MENU_X=400 MENU_Y=50 # the picker surface: a right click opens the main menu
readonly RUN_KEY='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'

# run_value: the Run key's Tintorello value as reg.exe prints it, or nothing.
run_value()
{
    "$WINE" reg query "$RUN_KEY" /v Tintorello 2>/dev/null | tr -d '\r' |
        sed -n 's/^ *Tintorello *REG_SZ *//p' || true
}

# toggle_autostart: 开机启动, seventh from the bottom of the main menu.
toggle_autostart()
{
    sleep 0.5 # two right clicks closer than the double-click time are a double click
    xdotool mousemove --window "$window" $MENU_X $MENU_Y click 3
    expect_window_count "$APP_PID" '' 2 "the main menu should open on a right click"
    xdotool key Up Up Up Up Up Up Up Return
    expect_window_count "$APP_PID" '' 1 "the main menu should close after choosing"
}

# expect_run_value TEXT WHAT: waits until the value reads TEXT.
expect_run_value()
{
    local tries=$((WAIT_SECONDS * 2))
    until [ "$(run_value)" = "$1" ]; do
        tries=$((tries - 1))
        [ $tries -gt 0 ] || fail "$2: expected the Run value '$1', reg.exe shows '$(run_value)'"
        sleep 0.5
    done
}

[ -z "$(run_value)" ] || fail "a new prefix should have no Run value for Tintorello"
start_app
window=$(main_window "$APP_PID")
toggle_autostart
windows_path="Z:$(tr / '\\' <<<"$APP")"
expect_run_value "\"$windows_path\" /autostart" "after 开机启动"
toggle_autostart
expect_run_value "" "after 开机启动 again"
stop_app "$APP_PID"
