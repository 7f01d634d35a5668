#!/usr/bin/env bash
# The network libraries never load into the program: the silent start-up
# check (a few seconds after the window is shown) runs the download helper
# found beside the executable, and the window stays free of QtNetwork and
# TLS before, during and after the check.
set -euo pipefail
source "$(dirname "$0")/../e2e/lib.sh"
e2e_init "$1"
HELPER=$2

# The private copy (new settings: the start-up check is on) gets the real
# helper behind a wrapper that notes how it was run.
APP_FOLDER=$(dirname "$APP")
cp "$HELPER" "$APP_FOLDER/tintorello-fetch.real"
RUNS="$APP_FOLDER/helper-runs"
cat >"$APP_FOLDER/tintorello-fetch" <<WRAPPER
#!/bin/sh
echo "\$*" >>"$RUNS"
exec "$APP_FOLDER/tintorello-fetch.real" "\$@"
WRAPPER
chmod +x "$APP_FOLDER/tintorello-fetch"

expect_no_network()
{
    local library
    for library in libQt6Network libssl libcrypto libgssapi; do
        expect_eq 0 "$(grep -c "$library" "/proc/$1/maps" || true)" "mappings of $library $2"
    done
}

start_app
main_window "$APP_PID" >/dev/null
expect_no_network "$APP_PID" "once the window is shown"

wait_for_content "$RUNS" 15 "the start-up check did not run the download helper"
expect_eq 1 "$(wc -l <"$RUNS")" "helper runs for one start-up check"
grep -Eq -- '^--timeout [0-9]+ https://[^ ]+/version/tintorello\.txt$' "$RUNS" ||
    fail "the helper was run with unexpected arguments: $(cat "$RUNS")"
# The default site never resolves: the check ends quietly, the window stays.
while pgrep -f "$APP_FOLDER/tintorello-fetch.real" >/dev/null; do sleep 0.1; done
expect_no_network "$APP_PID" "after the check"
main_window "$APP_PID" >/dev/null
stop_app "$APP_PID"

# The helper's own command line: a usage error is status 2, --help is 0.
for arguments in "--ca" "--timeout" "--timeout 5" "--ca file --timeout" "https://a https://b"; do
    status=0
    # shellcheck disable=SC2086 # the words are the arguments
    "$HELPER" $arguments >/dev/null 2>&1 || status=$?
    expect_eq 2 "$status" "tintorello-fetch $arguments"
done
"$HELPER" --help | grep -q '^usage: tintorello-fetch' || fail "tintorello-fetch --help should print its usage"
echo "PASS"
