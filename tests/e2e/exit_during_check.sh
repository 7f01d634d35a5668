#!/usr/bin/env bash
# Ending the program while its update check runs: the download helper is
# still at work (a slow server) when SIGTERM arrives. The program must end
# at once and cleanly, its settings saved, and leave no helper behind.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

# A helper that never answers, as with a server that accepts and then waits.
HELPER_PIDS_FILE="$WORK/helper-pids"
cat >"$(dirname "$APP")/tintorello-fetch" <<HELPER
#!/bin/sh
echo \$\$ >>"$HELPER_PIDS_FILE"
exec sleep 60
HELPER
chmod +x "$(dirname "$APP")/tintorello-fetch"

start_app
main_window "$APP_PID" >/dev/null
wait_for_content "$HELPER_PIDS_FILE" 15 "the start-up check did not run the download helper"
helper=$(head -1 "$HELPER_PIDS_FILE")
kill -TERM "$APP_PID"
expect_ended_promptly "$APP_PID" "SIGTERM during the update check"
! grep -q 'Destroyed while process' "$APP_LOG" || fail "the helper was left running as the program ended: $(cat "$APP_LOG")"
wait_until_gone "$helper" 2 || fail "the download helper (pid $helper) outlived the program"
tr -d '\r' <"$SETTINGS_FILE" | grep -qx 'FormVersion=0' || fail "the settings were not saved"
echo PASS
