#!/usr/bin/env bash
# The program as installed: `cmake --install` into a staging folder, or the
# Debian package unpacked. ROOT is the folder that holds usr/. Its files lie
# where Linux desktops look for them, the desktop entry's Exec line starts the
# window (whose class is the entry's StartupWMClass), and the window's read-me
# button opens the installed read-me. With --install BUILD, the build is first
# installed (DESTDIR) into a staging folder, which is then the ROOT.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
if [ "${1:-}" = --install ]; then
    STAGE=$(mktemp -d "${TMPDIR:-/tmp}/tintorello-stage.XXXXXX")
    trap 'rm -rf "$STAGE"' EXIT
    DESTDIR=$STAGE cmake --install "${2:?usage: installed.sh --install BUILD}" --prefix /usr >/dev/null ||
        fail "cmake --install failed"
    set -- "$STAGE"
fi
ROOT=$(cd "${1:?usage: installed.sh ROOT | --install BUILD}" && pwd)
e2e_init "$ROOT/usr/bin/tintorello"
[ -z "${STAGE:-}" ] || trap 'cleanup; rm -rf "$STAGE"' EXIT
readonly OPTIONS_X=270 OPTIONS_Y=264 # the gear button below the colour list
readonly README_X=289 README_Y=193   # the about box's read-me button
readonly DESKTOP=$ROOT/usr/share/applications/tintorello.desktop
readonly README=$ROOT/usr/share/doc/tintorello/readme.txt

for file in usr/bin/tintorello usr/bin/tintorello-cli usr/lib/tintorello/tintorello-fetch \
    usr/share/applications/tintorello.desktop usr/share/metainfo/tintorello.metainfo.xml \
    usr/share/icons/hicolor/scalable/apps/tintorello.svg usr/share/icons/hicolor/16x16/apps/tintorello.png \
    usr/share/icons/hicolor/256x256/apps/tintorello.png usr/share/doc/tintorello/readme.txt \
    usr/share/doc/tintorello/copyright usr/share/man/man1/tintorello.1* usr/share/man/man1/tintorello-cli.1* \
    usr/share/bash-completion/completions/tintorello-cli; do
    compgen -G "$ROOT/$file" >/dev/null || fail "$file is not installed"
done
expect_eq "#FF8000" "$("$ROOT/usr/bin/tintorello-cli" format html ff8000)" "the installed tintorello-cli"

# The desktop's opener, standing in for the one a desktop would run: it notes what it was asked to open.
mkdir "$WORK/bin"
printf '#!/bin/sh\nprintf "%%s\\n" "$@" >>"%s"\n' "$WORK/opened" >"$WORK/bin/xdg-open"
chmod +x "$WORK/bin/xdg-open"
# The Exec line, run as a launcher runs it: the command looked up on PATH.
exec_line=$(sed -n '/^\[Desktop Entry\]/,/^\[/s/^Exec=//p' "$DESKTOP")
[ -n "$exec_line" ] || fail "the desktop entry has no Exec line"
printf '#!/bin/sh\nPATH="%s:%s:$PATH" XDG_DATA_DIRS="%s" exec %s "$@"\n' "$WORK/bin" "$ROOT/usr/bin" \
    "$ROOT/usr/share:/usr/share" "$exec_line" >"$WORK/launch"
chmod +x "$WORK/launch"
APP=$WORK/launch
# Installed under a prefix, the program keeps its settings in the user's
# configuration folder, never beside itself in a system folder.
SETTINGS_FILE=$XDG_CONFIG_HOME/Tintorello/Tintorello.ini
start_app
window=$(main_window "$APP_PID")
[ "$(readlink "/proc/$APP_PID/exe")" = "$ROOT/usr/bin/tintorello" ] ||
    fail "the Exec line started $(readlink "/proc/$APP_PID/exe"), not the installed program"
wm_class=$(sed -n 's/^StartupWMClass=//p' "$DESKTOP")
xprop -id "$window" WM_CLASS | grep -q "\"$wm_class\"" ||
    fail "the window's class ($(xprop -id "$window" WM_CLASS)) does not name StartupWMClass=$wm_class"

# The desktop entry's action 取色, run as a launcher runs it, hands a pick
# to the running copy.
pick_action=$(sed -n '/^\[Desktop Action pick\]/,/^\[/p' "$DESKTOP")
grep -qx 'Name\[zh_CN\]=取色' <<<"$pick_action" || fail "the desktop entry has no action 取色: $pick_action"
pick_exec=$(sed -n 's/^Exec=//p' <<<"$pick_action")
# shellcheck disable=SC2086 # the Exec line's words
PATH="$ROOT/usr/bin:$PATH" timeout "$WAIT_SECONDS" $pick_exec || fail "the action 取色 ($pick_exec) failed"
expect_window_count "$APP_PID" '^取色$' 1 "the action 取色 should start pick mode in the running copy"
xdotool key Escape
expect_window_count "$APP_PID" '^取色$' 0 "Esc should end pick mode"

# The main menu from the gear button; its last item but one opens the about box.
click "$window" $OPTIONS_X $OPTIONS_Y
expect_window_count "$APP_PID" '' 2 "the main menu should open from the gear button"
xdotool key Up Up Return # from no item, Up takes the last one (退出), then the one before
about_box()
{
    local id
    for id in $(visible_windows "$APP_PID"); do
        ! xprop -id "$id" _NET_WM_NAME | grep -q '关于 Tintorello' || echo "$id"
    done
}
tries=$((WAIT_SECONDS * 10))
until about=$(about_box) && [ -n "$about" ]; do
    tries=$((tries - 1))
    [ $tries -gt 0 ] || fail "the about box did not open from the menu"
    sleep 0.1
done
click "$about" $README_X $README_Y
tries=$((WAIT_SECONDS * 10))
until grep -qxF "$README" "$WORK/opened" 2>/dev/null || grep -qxF "file://$README" "$WORK/opened" 2>/dev/null; do
    tries=$((tries - 1))
    [ $tries -gt 0 ] || fail "the read-me button should open $README; it opened: $(cat "$WORK/opened" 2>/dev/null)"
    sleep 0.1
done
xdotool key Escape
kill -TERM "$APP_PID"
expect_ended_promptly "$APP_PID" "SIGTERM of the installed program"
[ -s "$SETTINGS_FILE" ] || fail "the installed program should save its settings in $SETTINGS_FILE"
[ ! -e "$ROOT/usr/bin/Tintorello.ini" ] || fail "the installed program wrote its settings into its own bin folder"
rm -f "$SETTINGS_FILE"
echo PASS
