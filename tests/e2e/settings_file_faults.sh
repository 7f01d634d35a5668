#!/usr/bin/env bash
# The settings file as users' systems hold it: in UTF-16 (with or without a
# byte-order mark) or with a mark after a blank line, behind a symbolic link,
# writable in a folder the user cannot write, beside a temporary file that a
# killed save left, and with values at the edges of their types. Each is read,
# and written back in place, in its encoding, losing nothing. A save that
# cannot be made (a folder in the file's place, a full disk, the program
# killed before its rename) leaves the file as it was, and the program ends
# as usual, without a message.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "$@"
KEEP_SETTINGS=1
readonly RED=FF0000

# run_once WHAT [SIGNAL]: starts the program, checks that it read the red
# colour from the file, switches to the small layout (to be saved) and ends
# it with the signal (SIGTERM, as a session does, when none is given).
run_once()
{
    local what=$1 signal=${2:-TERM}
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
    kill "-$signal" "$APP_PID"
    expect_ended_promptly "$APP_PID" "$what: SIG$signal"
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

# --- a folder where the settings file should be -------------------------------------
rm -f "$SETTINGS_FILE"
mkdir -p "$SETTINGS_FILE/inside"
start_app /notray
main_window "$APP_PID" >/dev/null
kill -TERM "$APP_PID"
expect_ended_promptly "$APP_PID" "a folder in the settings file's place: SIGTERM"
[ -d "$SETTINGS_FILE/inside" ] || fail "the folder in the settings file's place was not left as it was"
expect_eq "" "$(ls -d "$SETTINGS_FILE".tmp* 2>/dev/null)" "a folder in the settings file's place: temporary files left"
rm -rf "$SETTINGS_FILE"

# --- a FIFO, a link to a device, a huge file in the settings file's place -------------
# Each reads as no settings file: the window shows at once with the first
# run's colour, and ending leaves the thing in the file's place as it was.
mkfifo "$WORK/fifo"
ln -s /dev/zero "$WORK/zero"
head -c $((2 << 20)) /dev/zero | tr '\0' 'x' >"$WORK/huge"
for thing in fifo zero huge; do
    ln -sfn "$WORK/$thing" "$SETTINGS_FILE"
    start_app /notray
    window=$(main_window "$APP_PID")
    expect_swatch "$window" "$DEFAULT_COLOUR" "$thing in the settings file's place: the first run's colour"
    kill -TERM "$APP_PID"
    expect_ended_promptly "$APP_PID" "$thing in the settings file's place: SIGTERM"
    [ "$(readlink "$SETTINGS_FILE")" = "$WORK/$thing" ] || fail "$thing in the settings file's place: the link was replaced"
done
[ -p "$WORK/fifo" ] || fail "the FIFO in the settings file's place was replaced"
expect_eq $((2 << 20)) "$(stat -c %s "$WORK/huge")" "the huge file in the settings file's place"
rm -f "$SETTINGS_FILE"

# --- SIGINT and SIGHUP end the program as SIGTERM does, settings saved --------------
# (started with the signals' default actions: a script's background job
# would otherwise have SIGINT ignored, and an ignored signal stays ignored)
printf '#!/bin/sh\nexec env --default-signal=INT,HUP "%s" "$@"\n' "$APP" >"$WORK/with-default-signals"
chmod +x "$WORK/with-default-signals"
for signal in INT HUP; do
    printf '%s' "$CONTENT" >"$SETTINGS_FILE"
    APP="$WORK/with-default-signals" run_once "SIG$signal" "$signal"
    expect_saved "$(tr -d '\r' <"$SETTINGS_FILE")" "SIG$signal"
done
rm -f "$SETTINGS_FILE"

# --- killed between writing the temporary file and the rename ------------------------
# gdb stops the program at the rename of its save, which SIGTERM starts, and kills it there.
printf '%s' "$CONTENT" >"$SETTINGS_FILE"
cp "$SETTINGS_FILE" "$WORK/before"
start_app /notray
main_window "$APP_PID" >/dev/null
gdb -p "$APP_PID" -batch -ex 'handle SIGTERM nostop noprint pass' -ex 'break rename' -ex continue \
    -ex 'print (char *) $rdi' -ex kill >"$WORK/gdb.log" 2>&1 &
HELPER_PIDS+=($!)
tries=100
until grep -q 'Breakpoint 1 at' "$WORK/gdb.log" && grep -q '^TracerPid:[[:space:]]*[1-9]' "/proc/$APP_PID/status"; do
    tries=$((tries - 1))
    [ $tries -gt 0 ] || fail "gdb did not attach: $(cat "$WORK/gdb.log")"
    sleep 0.1
done
kill -TERM "$APP_PID"
wait_until_gone "$APP_PID" 20 || fail "the program stopped at its rename was not killed: $(cat "$WORK/gdb.log")"
grep -q "Tintorello.ini.tmp$APP_PID-" "$WORK/gdb.log" || fail "the first rename was not the settings file's: $(cat "$WORK/gdb.log")"
cmp -s "$SETTINGS_FILE" "$WORK/before" || fail "a save killed before its rename changed the settings file"
[ -s "$(ls -d "$SETTINGS_FILE".tmp"$APP_PID"-* | head -1)" ] || fail "the killed save left no written temporary file"

if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP: a full disk and the read-only folder need root (to mount, and to run the program as the user nobody)"
    echo PASS
    exit 0
fi

# --- a full disk: the settings file, behind a link, on a small file system left without space ----
FULL=$WORK/full
mkdir "$FULL"
mount -t tmpfs -o size=64k tmpfs "$FULL" || fail "could not mount a small tmpfs"
trap 'umount "$FULL" 2>/dev/null || true; cleanup' EXIT
printf '%s' "$CONTENT" >"$FULL/Tintorello.ini"
cp "$FULL/Tintorello.ini" "$WORK/before"
ln -sf "$FULL/Tintorello.ini" "$SETTINGS_FILE"
dd if=/dev/zero of="$FULL/filler" bs=4k 2>/dev/null || true
run_once "a full disk"
cmp -s "$FULL/Tintorello.ini" "$WORK/before" || fail "a full disk: the settings file changed"
expect_eq "Tintorello.ini filler" "$(LC_ALL=C ls -A "$FULL" | tr '\n' ' ' | sed 's/ $//')" "a full disk: the files there"
rm -f "$SETTINGS_FILE"
umount "$FULL"

# --- a writable file in a folder this user cannot write ----------------------------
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
