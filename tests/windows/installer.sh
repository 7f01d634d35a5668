#!/usr/bin/env bash
# The Windows installer under Wine: a silent install (/S) puts the program
# into Program Files with a Start-menu entry and an uninstaller; the
# installed program starts and shows its window; a silent uninstall removes
# the program, its folder and the entry.
# Usage: installer.sh UNPACKED-ZIP-FOLDER SETUP-EXE
set -euo pipefail
source "$(dirname "$0")/lib.sh"
windows_init "$1"
SETUP=${2:-}
[ -f "$SETUP" ] || fail "usage: $0 UNPACKED-ZIP-FOLDER SETUP-EXE"

readonly INSTALLED="$WINEPREFIX/drive_c/Program Files/Tintorello"
readonly MENU_ENTRY="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Tintorello/Tintorello.lnk"

status=0
timeout 120 "$WINE" "$SETUP" /S || status=$?
expect_eq 0 "$status" "the silent install's exit status"
for file in tintorello.exe tintorello-cli.exe tintorello-fetch.exe Qt6Widgets.dll platforms/qwindows.dll \
    translations/qtbase_zh_CN.qm readme.txt Uninstall.exe; do
    [ -f "$INSTALLED/$file" ] || fail "the install should put $file into $INSTALLED"
done
[ -f "$MENU_ENTRY" ] || fail "the install should add the Start-menu entry $MENU_ENTRY"

APP="$INSTALLED/tintorello.exe"
start_app /allowclose
window=$(main_window "$APP_PID")
expect_swatch "$window" "$DEFAULT_COLOUR" "the installed program's first colour"
stop_app "$APP_PID"

status=0
timeout 120 "$WINE" "$INSTALLED/Uninstall.exe" /S || status=$?
expect_eq 0 "$status" "the silent uninstall's exit status"
# The uninstaller runs on from a copy of itself in the temporary folder.
tries=$((WAIT_SECONDS * 10))
while [ -e "$INSTALLED/tintorello.exe" ] || [ -e "$MENU_ENTRY" ]; do
    tries=$((tries - 1))
    [ $tries -gt 0 ] || fail "the uninstall should remove the program and its Start-menu entry"
    sleep 0.1
done
