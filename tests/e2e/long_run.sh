#!/usr/bin/env bash
# A long day in one window: 10,000 drag steps on a slider, about 1,000 ticks
# of the eyedropper's grab and 1,400 codes set in the code box, in the real
# window. Resident memory stays flat once warmed up, and the program ends
# without a leak (every end-to-end run ends under LeakSanitizer).
set -euo pipefail
APP_LIFETIME=500 # the run takes two to three minutes
source "$(dirname "$0")/lib.sh"
e2e_init "$@"
# AddressSanitizer holds freed memory back (256 MB by default), which would
# look like growth here; a small quarantine still catches a late use.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=1:malloc_context_size=2"
readonly RSS_GROWTH_LIMIT_KIB=4096
readonly RED_Y=21 TRACK_LEFT=182 TRACK_RIGHT=298 # the red slider's track in the window
readonly GRAB_X=328 GRAB_Y=127                   # the dropper button
readonly ROOT=2E8B57

rss_kib() { awk '/^VmRSS:/ { print $2 }' "/proc/$APP_PID/status"; }

# drag_steps N: N pointer moves along the red slider's track, its button
# held, sent a thousand to one xdotool (at screen positions: a chained move
# does not take a window).
drag_steps()
{
    local done=0 moves i x0 y0 before
    read -r x0 y0 _ <<<"$(window_geometry "$window")"
    before=$(pixel_at "$window" "$SWATCH_X" "$SWATCH_Y")
    xdotool mousemove $((x0 + TRACK_LEFT)) $((y0 + RED_Y)) mousedown 1
    while [ $done -lt "$1" ]; do
        moves=()
        for ((i = 0; i < 1000 && done + i < $1; i++)); do
            moves+=(mousemove $((x0 + TRACK_LEFT + (done + i) * 7 % (TRACK_RIGHT - TRACK_LEFT))) $((y0 + RED_Y)))
        done
        xdotool "${moves[@]}"
        done=$((done + i))
    done
    xdotool mousemove $((x0 + TRACK_RIGHT + 50)) $((y0 + RED_Y)) mouseup 1
    expect_swatch "$window" "FF${before:2}" "the swatch after the drag ended beyond the red slider's end"
}

# code_sets N: N codes typed into the code box, each applied with Return.
# The keys are made without a process per code: the script's own work would
# otherwise cost more than the window's.
code_sets()
{
    local done=0 keys i k code
    click_code_edit "$window"
    while [ $done -lt "$1" ]; do
        keys=()
        for ((i = 0; i < 100 && done + i < $1; i++)); do
            printf -v code '%06x' $(((done + i) * 2654435761 % 16777216))
            keys+=(ctrl+a numbersign)
            for ((k = 0; k < ${#code}; k++)); do
                keys+=("${code:k:1}")
            done
            keys+=(Return)
        done
        xdotool key --delay 0 "${keys[@]}"
        done=$((done + i))
    done
    xdotool key --delay 0 ctrl+a numbersign f f 8 0 0 0 Return
    expect_swatch "$window" FF8000 "the swatch after the last code set"
}

# grab SECONDS: holds the dropper for that long (ten ticks a second) while the
# pointer wanders over the root window below the centred window, and releases it there.
grab()
{
    local until=$((SECONDS + $1)) step=0
    xdotool mousemove --window "$window" $GRAB_X $GRAB_Y mousedown 1
    while [ $SECONDS -lt $until ]; do
        step=$((step + 1))
        xdotool mousemove $((100 + step * 37 % 1000)) $((700 + step * 53 % 300))
        sleep 0.5 # the ticks happen meanwhile, ten a second
    done
    xdotool mousemove 1200 1000 mouseup 1 mousemove --window "$window" 10 10
    expect_swatch "$window" $ROOT "the swatch after the grab was released over the root window"
}

xsetroot -solid "#$ROOT"
start_app FF8000
window=$(main_window "$APP_PID")
choose_first_notation "$window" "$APP_PID"

# The warm-up sets 500 codes: over the first few hundred, resident memory
# still climbs by 2 to 3 MB and then stays flat (caches filling, not a
# leak), which after only 100 left the long run's growth near the limit.
drag_steps 1000
code_sets 500
grab 10
warm=$(rss_kib)

drag_steps 9000
code_sets 900
grab 90
late=$(rss_kib)

echo "resident memory: $warm KiB after the warm-up, $late KiB after the long run"
[ $((late - warm)) -le $RSS_GROWTH_LIMIT_KIB ] ||
    fail "resident memory grew by $((late - warm)) KiB in the long run (limit $RSS_GROWTH_LIMIT_KIB KiB)"
kill -TERM "$APP_PID"
expect_ended_promptly "$APP_PID" "SIGTERM after the long run"
echo PASS
