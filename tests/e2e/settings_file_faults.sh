#!/usr/bin/env bash
# The settings file as users' systems hold it: in UTF-16 (with or without a
# byte-order mark) or with a mark after a blank line, behind a symbolic link,
# writable in a folder the user cannot write, beside a temporary file that a
# killed save left, and with values at the edges of their types. Each is read,
# and written back in place, in its encoding, losing nothing.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "$@"
KEEP_SETTINGS=1
readonly RED=FF0000

# run_once WHAT [ENV...]: starts the program, checks that it read the red
# colour from the file, switches to the small layout (to be saved) and ends
# it with SIGTERM, as a session does.
run_once()
{
    local what=$1
    shift
    start_app /notray
    local window
    window=$(main_window "$APP_PID")
    expect_swatch "$window" "$RED" "$what: the colour read from the file"
    xdotool windowfocus --sync "$window"
    xdotool key ctrl+b
    local tries=50
    until [ "$(window_size "$window")" != "$CLIENT_SIZE" ]; do
        tries=$((tries - 1))
        [ $tries -gt 0 ] || fail "$what: Ctrl+B should switch to the small layout"
        sleep 0.1
    done
    kill -TERM "$APP_PID"
    expect_ended_promptly "$APP_PID" "$what: SIGTERM"
}

# as_text FILE ENCODING: the file's text in UTF-8 without CR and byte-order mark.
as_text() { iconv -f "$2" -t UTF-8 "$1" | tr -d '\r' | sed '1s/^\xEF\xBB\xBF//'; }

expect_saved()
{
    local text=$1 what=$2
    grep -qx 'layout=0' <<<"$text" || fail "$what: the run's layout was not saved: $text"
    grep -qx 'Foreign=中文 kept' <<<"$text" || fail "$what: another program's key was lost: $text"
    expect_eq 1 "$(grep -c '^\[Tintorello\]' <<<"$text")" "$what: [Tintorello] sections"
}

readonly CONTENT=$'[Tintorello]\r\npnlColor_Color=255\r\nForeign=中文 kept\r\n'

# --- UTF-16, with and without a byte-order mark -------------------------------
for encoding in UTF-16LE:mark UTF-16BE:mark UTF-16LE: UTF-16BE:; do
    name=${encoding%%:*} mark=${encoding#*:}
    { [ -z "$mark" ] || printf '\xEF\xBB\xBF'; printf '%s' "$CONTENT"; } | iconv -f UTF-8 -t "$name" >"$SETTINGS_FILE"
    head -c 2 "$SETTINGS_FILE" | od -An -tx1 >"$WORK/first-bytes"
    run_once "$name ${mark:-without a mark}"
    expect_eq "$(cat "$WORK/first-bytes")" "$(head -c 2 "$SETTINGS_FILE" | od -An -tx1)" \
        "$name ${mark:-without a mark}: the first bytes (the same encoding)"
    expect_saved "$(as_text "$SETTINGS_FILE" "$name")" "$name ${mark:-without a mark}"
done

# --- a byte-order mark after a blank line ---------------------------------------
printf '\r\n\xEF\xBB\xBF%s' "$CONTENT" >"$SETTINGS_FILE"
run_once "a mark after a blank line"
expect_saved "$(tr -d '\r' <"$SETTINGS_FILE")" "a mark after a blank line"

# --- a symbolic link ---------------------------------------------------------------
mkdir "$WORK/elsewhere"
printf '%s' "$CONTENT" >"$WORK/elsewhere/Tintorello.ini"
ln -sf "$WORK/elsewhere/Tintorello.ini" "$SETTINGS_FILE"
run_once "through a symbolic link"
[ -L "$SETTINGS_FILE" ] || fail "the save replaced the symbolic link with a file"
expect_saved "$(tr -d '\r' <"$WORK/elsewhere/Tintorello.ini")" "through a symbolic link"
rm -f "$SETTINGS_FILE"

# --- values at the edges of their types, and a temporary file a killed save left ----
printf '%s' "$CONTENT" >"$SETTINGS_FILE"
true &
dead_pid=$!
wait "$dead_pid"
stale="$SETTINGS_FILE.tmp$dead_pid-0"
head -c 100000 /dev/zero >"$stale"
printf '%s\r\n' 'NormPos=-2147483648,-2147483648,2147483647,-2147483648' '[pnlColor_Font]' 'Color=clBtnFace' \
    'Height=-2147483648' 'Size=2147483647' >>"$SETTINGS_FILE"
run_once "extreme values"
text=$(tr -d '\r' <"$SETTINGS_FILE")
expect_saved "$text" "extreme values"
for line in Color=clBtnFace Height=-2147483648 Size=2147483647; do
    grep -qx "$line" <<<"$text" || fail "extreme values: $line should be written back as read: $text"
done
[ ! -e "$stale" ] || fail "the temporary file of a save killed before its rename is still there"

# --- a writable file in a folder this user cannot write ----------------------------
if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP: the read-only folder needs root (it runs the program as the user nobody)"
    echo PASS
    exit 0
fi
printf '%s' "$CONTENT" >"$SETTINGS_FILE"
chown nobody:nogroup "$SETTINGS_FILE"
OTHER_HOME=$(mktemp -d /tmp/tintorello-e2e-nobody.XXXXXX)
chown nobody:nogroup "$OTHER_HOME"
chmod 700 "$OTHER_HOME"
cleanup_other() { cleanup; rm -rf "$OTHER_HOME"; }
trap cleanup_other EXIT
setpriv --reuid=nobody --regid=nogroup --clear-groups test -w "$(dirname "$SETTINGS_FILE")" &&
    fail "the program's folder should be closed to nobody"
APP_AS_NOBODY=$WORK/as-nobody
cat >"$APP_AS_NOBODY" <<RUN
#!/bin/sh
exec setpriv --reuid=nobody --regid=nogroup --clear-groups env HOME="$OTHER_HOME" XDG_CONFIG_HOME="$OTHER_HOME/.config" \
    XDG_RUNTIME_DIR="$OTHER_HOME" TMPDIR="$OTHER_HOME" "$APP" "\$@"
RUN
chmod +x "$APP_AS_NOBODY"
APP=$APP_AS_NOBODY run_once "a writable file in a closed folder"
expect_saved "$(tr -d '\r' <"$SETTINGS_FILE")" "a writable file in a closed folder"
[ ! -e "$OTHER_HOME/.config/Tintorello/Tintorello.ini" ] || fail "the settings went to the configuration folder instead"
echo PASS
