#!/usr/bin/env bash
# The Windows build draws what the Linux build draws: started with the same
# colour on the same screen, the swatch, the red slider's track and the
# colour wheel show the same pixels at the same places in the window (the
# text, drawn with each system's fonts, is left out).
# Usage: window_pixels.sh UNPACKED-ZIP-FOLDER LINUX-TINTORELLO
set -euo pipefail
source "$(dirname "$0")/lib.sh"
windows_init "$1"
LINUX_APP=${2:-}
[ -x "$LINUX_APP" ] || fail "usage: $0 UNPACKED-ZIP-FOLDER LINUX-TINTORELLO"

readonly COLOUR=3A7BC4
# name:WIDTHxHEIGHT+X+Y, window-relative
readonly REGIONS=(swatch:8x4+6+94 red-track:117x5+182+19 wheel:105x106+378+3)

# shoot WINDOW PREFIX: one picture per region of the window.
shoot()
{
    local window=$1 prefix=$2 x0 y0 region name geometry width_height x y
    read -r x0 y0 _ <<<"$(window_geometry "$window")"
    timeout 10 import -window root "$WORK/screen.png" || fail "could not take a screenshot"
    for region in "${REGIONS[@]}"; do
        name=${region%%:*}
        geometry=${region#*:}
        IFS=+ read -r width_height x y <<<"$geometry"
        "$CONVERT" "$WORK/screen.png" -crop "$width_height+$((x0 + x))+$((y0 + y))" +repage "$WORK/$prefix-$name.ppm"
    done
}

# The Linux build, a private copy with no settings beside it.
mkdir "$WORK/linux"
cp "$LINUX_APP" "$WORK/linux/tintorello"
timeout -s KILL "$APP_LIFETIME" "$WORK/linux/tintorello" "$COLOUR" >>"$APP_LOG" 2>&1 &
guard=$! tries=$((WAIT_SECONDS * 10))
until linux_pid=$(pgrep -P "$guard"); do
    tries=$((tries - 1))
    [ $tries -gt 0 ] && kill -0 "$guard" 2>/dev/null || fail "the Linux build did not start"
    sleep 0.1
done
APP_PIDS+=("$linux_pid")
window=$(main_window "$linux_pid")
expect_swatch "$window" "$COLOUR" "the Linux build's swatch"
shoot "$window" linux
stop_app "$linux_pid"

start_app "$COLOUR"
window=$(main_window "$APP_PID")
expect_eq "$CLIENT_SIZE" "$(window_size "$window")" "the Windows build's client size"
expect_swatch "$window" "$COLOUR" "the Windows build's swatch"
# The wheel is drawn after the swatch; what differs is looked at again until
# the wait ends.
tries=$((WAIT_SECONDS * 2))
while :; do
    shoot "$window" windows
    differences=()
    for region in "${REGIONS[@]}"; do
        name=${region%%:*}
        differing=$(compare -metric AE "$WORK/linux-$name.ppm" "$WORK/windows-$name.ppm" null: 2>&1 || true)
        [ "$differing" = 0 ] || differences+=("$name: $differing pixels")
    done
    [ ${#differences[@]} -gt 0 ] || break
    tries=$((tries - 1))
    [ $tries -gt 0 ] || fail "the Windows build draws otherwise than the Linux build: ${differences[*]}"
    sleep 0.5
done
stop_app "$APP_PID"
