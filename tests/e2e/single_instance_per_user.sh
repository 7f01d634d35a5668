#!/usr/bin/env bash
# One running copy per user: the copies meet in the user's private runtime
# folder, and nothing another user (or a stray file) puts where they meet can
# end a start or hold it up. Where the meeting point cannot be had, the
# program says so on stderr and runs without the check.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

readonly UNGUARDED='Running without the check for another copy: '
readonly TURN_KEPT='kept its turn'
readonly RUNTIME=$XDG_RUNTIME_DIR PRIVATE_TMP=$TMPDIR
# The name the program meets under: its lower-cased path, hashed.
NAME="tintorello-$(id -u)-$(realpath "$APP" | tr -d '\n' | tr '[:upper:]' '[:lower:]' | sha1sum | cut -c1-16)"
readonly NAME

# program_said TEXT: the lines of the program's output holding TEXT.
program_said() { grep -cF -- "$1" "$APP_LOG" || true; }

# expect_start_runs WHAT [PROBLEM]: a plain start keeps running and shows its
# window. With PROBLEM it says once, on one line, that it runs without the
# check because of PROBLEM; without, it says nothing of the kind. It never
# waits for another copy's turn.
expect_start_runs()
{
    local what=$1 problem=${2:-}
    : >"$APP_LOG"
    # shellcheck disable=SC2119 # a plain start: no arguments
    start_app
    main_window "$APP_PID" >/dev/null
    [ "$(program_said "$TURN_KEPT")" -eq 0 ] || fail "$what: the start waited for a turn: $(cat "$APP_LOG")"
    if [ -n "$problem" ]; then
        [ "$(program_said "$UNGUARDED$problem")" -eq 1 ] ||
            fail "$what: expected one line '$UNGUARDED$problem' on stderr, the program wrote: $(cat "$APP_LOG")"
    else
        [ "$(program_said "$UNGUARDED")" -eq 0 ] || fail "$what: the check was dropped: $(cat "$APP_LOG")"
    fi
}

expect_hand_over()
{
    run_app_to_end "$WAIT_SECONDS"
    [ "$APP_STATUS" -eq 0 ] ||
        fail "$1: a second plain start should hand over and end with status 0, status $APP_STATUS (124: still running)"
}

expect_socket()
{
    [ -S "$1" ] || fail "$2: no socket at $1"
}

stop_all()
{
    local pid
    for pid in "${APP_PIDS[@]}"; do stop_app "$pid"; done
    APP_PIDS=()
}

expect_start_runs "a start in a fresh runtime folder"
expect_socket "$RUNTIME/$NAME" "the program should meet its copies in the private runtime folder"
expect_hand_over "with a copy meeting in the private runtime folder"
stop_all

rm -f "$RUNTIME/$NAME"
touch "$RUNTIME/$NAME"
expect_start_runs "a file where the socket belongs" "$RUNTIME/$NAME is in the way"
expect_start_runs "a second start with a file where the socket belongs" "$RUNTIME/$NAME is in the way"
stop_all
rm "$RUNTIME/$NAME"

# A runtime folder that others may enter is not used; the copies meet in a
# private folder of the user's own in the temporary folder instead.
chmod 755 "$RUNTIME"
expect_start_runs "a runtime folder open to others"
[ "$(stat -c '%a %u' "$PRIVATE_TMP/tintorello-$(id -u)")" = "700 $(id -u)" ] ||
    fail "the private folder in the temporary folder should be the user's own with mode 700"
expect_socket "$PRIVATE_TMP/tintorello-$(id -u)/$NAME" "with a runtime folder open to others"
expect_hand_over "with a runtime folder open to others"
stop_all
chmod 700 "$RUNTIME"

if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP: the part with another user needs root (it starts programs as the user nobody)"
    exit 0
fi

# Another user, nobody, shares a temporary folder (sticky, writable by all,
# like /tmp) with this user.
SHARED=$(mktemp -d /tmp/tintorello-e2e-shared.XXXXXX)
chmod 1777 "$SHARED"
cleanup_shared()
{
    cleanup
    rm -rf "$SHARED"
}
trap cleanup_shared EXIT
readonly AS_OTHER=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
"${AS_OTHER[@]}" mkdir -m 700 "$SHARED/other" "$SHARED/other/runtime"

# wait_for FAILURE COMMAND...: waits up to 5 s for COMMAND to succeed.
wait_for()
{
    local failure=$1 tries=50
    shift
    until "$@" >/dev/null; do
        tries=$((tries - 1))
        [ $tries -gt 0 ] || fail "$failure"
        sleep 0.1
    done
}

# other_in_background COMMAND...: runs COMMAND as nobody until the script ends.
other_in_background()
{
    timeout -s KILL "$APP_LIFETIME" "${AS_OTHER[@]}" "$@" >>"$APP_LOG" 2>&1 &
    APP_PIDS+=($!)
}

# squat SOCKET: nobody listens at SOCKET and answers every request with
# "raised", as a copy that came to the front would.
squat()
{
    # The system's own python: a per-user one (pyenv) is out of nobody's reach.
    other_in_background /usr/bin/python3 -c '
import socket, sys
server = socket.socket(socket.AF_UNIX)
server.bind(sys.argv[1])
server.listen()
while True:
    request, _ = server.accept()
    request.recv(64)
    request.sendall(b"raised\n")
    request.close()' "$1"
    wait_for "the squatter did not listen at $1" test -S "$1"
}

# hold_lock FILE: nobody creates FILE and holds a lock on it.
hold_lock()
{
    other_in_background flock "$1" sleep "$APP_LIFETIME"
    wait_for "nobody did not take the lock $1" locked "$1"
}

locked() { [ -e "$1" ] && ! flock -n "$1" true; }

# nobody runs this same program, and squats the shared temporary folder
# under this user's name, holding its lock.
other_in_background env HOME="$SHARED/other" XDG_RUNTIME_DIR="$SHARED/other/runtime" TMPDIR="$SHARED" "$APP"
wait_for "the other user's copy did not start" pgrep -P "${APP_PIDS[-1]}"
other_copy=$(pgrep -P "${APP_PIDS[-1]}")
main_window "$other_copy" >/dev/null
squat "$SHARED/$NAME"
hold_lock "$SHARED/$NAME.lock"

export TMPDIR=$SHARED
expect_start_runs "with another user's copy running and squatting the shared temporary folder"
mine=$APP_PID
expect_hand_over "beside another user's copy"
kill -0 "$other_copy" 2>/dev/null || fail "the other user's copy ended"
stop_app "$mine"

# Without a runtime folder the copies would meet in the shared temporary
# folder, where nobody made this user's private folder first: they meet in
# a private folder in the user's cache folder instead, still one at a time.
"${AS_OTHER[@]}" mkdir -m 700 "$SHARED/tintorello-$(id -u)"
squat "$SHARED/tintorello-$(id -u)/$NAME"
hold_lock "$SHARED/tintorello-$(id -u)/$NAME.lock"
unset XDG_RUNTIME_DIR
expect_start_runs "without a runtime folder, another user's folder in its place"
expect_socket "$XDG_CACHE_HOME/tintorello-runtime/$NAME" "without a runtime folder, another user's folder in its place"
[ "$(stat -c '%a %u' "$XDG_CACHE_HOME/tintorello-runtime")" = "700 $(id -u)" ] ||
    fail "the private folder in the cache folder should be the user's own with mode 700"
expect_hand_over "without a runtime folder, another user's folder in its place"
export XDG_RUNTIME_DIR=$RUNTIME TMPDIR=$PRIVATE_TMP
stop_all

# A lock file of nobody's in the private runtime folder holds up no start
# and does not stop the copies from meeting.
hold_lock "$SHARED/other/lock"
mv "$SHARED/other/lock" "$RUNTIME/$NAME.lock"
expect_start_runs "a lock file of another user's, held, in the runtime folder"
expect_hand_over "with another user's lock file in the runtime folder"
stop_all

# nobody's socket, answering "raised", in the runtime folder is never asked.
rm -f "$RUNTIME/$NAME"
squat "$SHARED/other/socket"
mv "$SHARED/other/socket" "$RUNTIME/$NAME"
expect_start_runs "another user's socket in the runtime folder" "$RUNTIME/$NAME is in the way"
