#!/usr/bin/env bash
# The network libraries are not loaded at start-up: QtNetwork comes in with
# the download module only when a check runs (here the silent start-up check,
# a few seconds after the window is shown), found beside the executable.
set -euo pipefail
source "$(dirname "$0")/../e2e/lib.sh"
e2e_init "$1"
MODULE=$2

# The private copy (new settings: the start-up check is on) gets its module.
APP_FOLDER=$(dirname "$APP")
cp "$MODULE" "$APP_FOLDER/"

mapped()
{
    grep -c "$2" "/proc/$1/maps" || true
}

start_app
main_window "$APP_PID" >/dev/null
for library in libQt6Network libtintorello_https libssl libgssapi; do
    expect_eq 0 "$(mapped "$APP_PID" "$library")" "mappings of $library once the window is shown"
done

tries=150
until [ "$(mapped "$APP_PID" libQt6Network)" -gt 0 ]; do
    tries=$((tries - 1))
    [ $tries -gt 0 ] || fail "the start-up check did not load the download module within 15 s"
    sleep 0.1
done
[ "$(mapped "$APP_PID" "$APP_FOLDER/libtintorello_https")" -gt 0 ] ||
    fail "the download module was not loaded from beside the executable"
main_window "$APP_PID" >/dev/null
stop_app "$APP_PID"
echo "PASS"
