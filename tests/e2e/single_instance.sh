#!/usr/bin/env bash
# One running copy per executable: a second plain start hands over to the
# first; /multi starts beside it; a crashed copy does not block the next;
# copies started together leave exactly one running.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

expect_hand_over()
{
    run_app_to_end "$WAIT_SECONDS" FF0000
    [ "$APP_STATUS" -eq 0 ] ||
        fail "$1: a second plain start should end at once with status 0, status $APP_STATUS (124: still running)"
}

start_app 1E90FF
first=$APP_PID
first_window=$(main_window "$first")

# The /multi copy opens a step aside from the first, not exactly over it.
start_app /multi 00FF00
multi=$APP_PID
multi_window=$(main_window "$multi")
read -r x1 y1 _ <<<"$(window_geometry "$first_window")"
read -r x2 y2 _ <<<"$(window_geometry "$multi_window")"
[ $((x2 - x1)) -eq 32 ] && [ $((y2 - y1)) -eq 32 ] ||
    fail "the /multi copy's window should open 32 px right of and below the first: $x1,$y1 and $x2,$y2"
expect_swatch "$multi_window" 00FF00 "the /multi copy's own colour"
# A point of the first window's swatch that the /multi window covers.
readonly COVERED_X=60 COVERED_Y=95
expect_pixel "$first_window" $COVERED_X $COVERED_Y 00FF00 "the /multi copy's window on top"

expect_hand_over "with a plain copy and a /multi copy running"
kill -0 "$first" 2>/dev/null || fail "the first copy ended when a second copy was started"
expect_window_count "$first" "$MAIN_TITLE_REGEX" 1 "the first copy after the second start"
expect_pixel "$first_window" $COVERED_X $COVERED_Y 1E90FF "the first copy brought to the front, keeping its colour"
expect_window_count "$multi" "$MAIN_TITLE_REGEX" 1 "the /multi copy after the second start"

# A copy killed outright leaves its socket behind; neither that nor the
# /multi copy may keep a plain start from taking over.
kill_app_hard "$first"
start_app
replacement=$APP_PID
main_window "$replacement" >/dev/null
expect_hand_over "after a plain copy replaced the killed one"
kill -0 "$replacement" 2>/dev/null || fail "the replacing copy ended when another copy was started"

# Copies started at the same moment take turns: exactly one keeps running,
# the others hand over to it and end with status 0.
stop_app "$replacement"
together=()
for _ in $(seq 10); do
    timeout -s KILL "$APP_LIFETIME" "$APP" >>"$APP_LOG" 2>&1 &
    together+=($!)
done
APP_PIDS+=("${together[@]}")
alive_together()
{
    local pid
    for pid in "${together[@]}"; do
        ! kill -0 "$pid" 2>/dev/null || echo "$pid"
    done
}
tries=$((WAIT_SECONDS * 10))
while [ "$(alive_together | grep -c .)" -gt 1 ] && [ $tries -gt 0 ]; do
    tries=$((tries - 1))
    sleep 0.1
done
running=$(alive_together)
[ "$(grep -c . <<<"$running")" -eq 1 ] ||
    fail "of ten copies started together, $(grep -c . <<<"$running") kept running (expected exactly one)"
for pid in "${together[@]}"; do
    [ "$pid" = "$running" ] && continue
    status=0
    wait "$pid" || status=$?
    [ "$status" -eq 0 ] || fail "a copy started together with others ended with status $status (expected 0)"
done
main_window "$(pgrep -P "$running")" >/dev/null
expect_window_count "$(pgrep -P "$running")" "$MAIN_TITLE_REGEX" 1 "the one copy left of ten started together"
kill -TERM "$(pgrep -P "$running")"
wait "$running" || true

# --- idle connections to the meeting point ------------------------------------------
# A local process that opens many connections and sends nothing must not hold
# the window's descriptors or freeze it: each is dropped after a short time,
# and a later start still hands over.
start_app 1E90FF
first=$APP_PID
first_window=$(main_window "$first")
socket=$(find "$XDG_RUNTIME_DIR" -maxdepth 1 -type s -name 'tintorello-*' | head -1)
[ -n "$socket" ] || fail "no meeting socket in the runtime folder"
# The system's own python, as the other scripts use.
/usr/bin/python3 - "$socket" >"$WORK/idle.log" 2>&1 <<'PY' &
import socket, sys, time
connections = []
while len(connections) < 200:
    s = socket.socket(socket.AF_UNIX)
    s.settimeout(10)
    try:
        s.connect(sys.argv[1])
    except BlockingIOError:  # the queue of waiting connections is full
        s.close()
        time.sleep(0.01)
        continue
    connections.append(s)
start = time.monotonic()
closed = sum(1 for s in connections if s.recv(1) == b"")
print(f"closed {closed} of {len(connections)} in {time.monotonic() - start:.1f} s")
PY
idle=$!
HELPER_PIDS+=("$idle")
expect_hand_over "while idle connections are open"
expect_swatch "$first_window" 1E90FF "the window answering while idle connections are open"
wait "$idle" || fail "the idle connections were not all dropped: $(cat "$WORK/idle.log")"
grep -q '^closed 200 of 200 in [0-5]\.' "$WORK/idle.log" ||
    fail "idle connections should be dropped within a few seconds: $(cat "$WORK/idle.log")"
stop_app "$first"

# --- every request slot held by a silent local process ---------------------------------
# A process that keeps more silent connections open than the window serves
# at once, opening a new one whenever one is dropped, does not keep a second
# start from bringing the window to the front.
start_app 1E90FF
first=$APP_PID
first_window=$(main_window "$first")
start_app /multi 00FF00
multi=$APP_PID
main_window "$multi" >/dev/null
expect_pixel "$first_window" $COVERED_X $COVERED_Y 00FF00 "the /multi copy's window on top"
socket=$(find "$XDG_RUNTIME_DIR" -maxdepth 1 -type s -name 'tintorello-*' | head -1)
[ -n "$socket" ] || fail "no meeting socket in the runtime folder"
/usr/bin/python3 - "$socket" "$WORK/holding" >"$WORK/holder.log" 2>&1 <<'PY' &
import os, select, socket, sys, time
def connect():
    while True:
        s = socket.socket(socket.AF_UNIX)
        try:
            s.connect(sys.argv[1])
            return s
        except BlockingIOError:
            s.close()
            time.sleep(0.01)
held = [connect() for _ in range(20)]
open(sys.argv[2], "w").write("held")
end = time.monotonic() + 60
while time.monotonic() < end:
    dropped, _, _ = select.select(held, [], [], 0.1)
    for s in dropped:
        held.remove(s)
        s.close()
        held.append(connect())
PY
holder=$!
HELPER_PIDS+=("$holder")
wait_for_content "$WORK/holding" "$WAIT_SECONDS" "the silent connections were not opened"
expect_hand_over "while a local process holds every request slot"
expect_pixel "$first_window" $COVERED_X $COVERED_Y 1E90FF \
    "the first copy brought to the front while every request slot is held"
kill "$holder"
stop_app "$multi"
stop_app "$first"

# --- a runtime folder too deep for a socket address ------------------------------------
deep="$WORK/$(printf 'd%.0s' {1..60})/$(printf 'e%.0s' {1..60})"
mkdir -p -m 700 "$deep"
XDG_RUNTIME_DIR=$deep start_app
main_window "$APP_PID" >/dev/null
XDG_RUNTIME_DIR=$deep expect_hand_over "with a runtime folder too deep for a socket"
stop_app "$APP_PID"

# --- Qt's own options are not the program's --------------------------------------------
# Ignored like any unknown argument: no other platform, display, title,
# direction or style sheet.
echo 'QWidget { background: red; }' >"$WORK/style.qss"
start_app /multi -platform nonsense -display :12345 -qwindowtitle Other -reverse -stylesheet "$WORK/style.qss"
window=$(main_window "$APP_PID")
expect_swatch "$window" "$DEFAULT_COLOUR" "with Qt's options on the command line"
[ "$(pixel_at "$window" 300 270)" != FF0000 ] || fail "-stylesheet was obeyed"
stop_app "$APP_PID"
echo PASS
