# shellcheck shell=bash
# Shared helpers of the Windows build's tests under Wine: the end-to-end
# helpers of the Linux build (tests/e2e/lib.sh: an Xvfb of the script's
# own, screenshots, xdotool, waits by polling), with the program started
# from a private copy of the unpacked zip in a Wine prefix of the script's
# own.
#
# A script sources this file and calls `windows_init FOLDER`, FOLDER being
# the unpacked zip's folder. The environment names WINE (the loader),
# WINE_TEMPLATE (a prefix made once by wineboot, copied for each script) and
# SCREEN_PIXEL (the Linux test build's screen reader).

source "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh"

# Wine's own processes end with the script's prefix.
windows_cleanup()
{
    [ -z "${WINEPREFIX:-}" ] || "$(dirname "$WINE")/wineserver" -k 2>/dev/null || true
    cleanup
}

# windows_init FOLDER: the display, a private home and Wine prefix, and a
# private copy of the program's folder (settings are kept beside it).
windows_init()
{
    local folder=${1:-}
    [ -f "$folder/tintorello.exe" ] || fail "usage: $0 UNPACKED-ZIP-FOLDER (got '$folder')"
    [ -x "${WINE:-}" ] || fail "WINE names no Wine loader"
    [ -d "${WINE_TEMPLATE:-}/drive_c" ] || fail "WINE_TEMPLATE names no Wine prefix"
    local tool
    for tool in Xvfb xdotool xwininfo import timeout; do
        command -v "$tool" >/dev/null || fail "the tool '$tool' is missing (scripts/windows-check installs it)"
    done
    CONVERT=/usr/bin/convert
    WORK=$(mktemp -d "${TMPDIR:-/tmp}/tintorello-wine.XXXXXX")
    trap windows_cleanup EXIT
    start_x_server
    enter_private_session
    unset QT_SCALE_FACTOR
    # The prefix's system folders are shared with the template (Wine never
    # writes them); the registry files are the script's own.
    export WINEPREFIX="$WORK/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    cp -al "$WINE_TEMPLATE" "$WINEPREFIX"
    local hive
    for hive in system.reg user.reg userdef.reg; do
        cp --remove-destination "$WINE_TEMPLATE/$hive" "$WINEPREFIX/$hive"
    done
    APP_RUNNER=("$WINE")
    APP_DIR="$WORK/Tintorello"
    cp -r "$folder" "$APP_DIR"
    APP="$APP_DIR/tintorello.exe"
    SETTINGS_FILE="$APP_DIR/Tintorello.ini"
    APP_LOG="$WORK/app.log"
}

# windows_pids NAME: the Unix process ids of the running Windows programs
# NAME. Wine makes a program's path, a Unix or a Windows one, its process's
# first argument; the loader and timeout have theirs.
windows_pids()
{
    local pid first
    for pid in $(pgrep -f "${1//./\\.}" || true); do
        first=$(tr '\0' '\n' <"/proc/$pid/cmdline" 2>/dev/null | head -1) || continue
        case "$first" in
        */"$1" | *\\"$1") echo "$pid" ;;
        esac
    done
}

# The program runs under Wine; its process is the new one among those Wine
# shows running tintorello.exe.
app_process_of()
{
    local pid
    pid=$(windows_pids tintorello.exe | grep -vxF -f <(printf '%s\n' "${APP_PIDS[@]}" none) | head -1 || true)
    [ -n "$pid" ] && echo "$pid"
}

# close_window WINDOW: Alt+F4 on the window, as a user closes it.
close_window()
{
    xdotool windowfocus --sync "$1" key alt+F4
}

# setting KEY: the value of KEY in the settings file beside the program.
setting()
{
    grep -a "^$1=" "$SETTINGS_FILE" | head -1 | cut -d= -f2- | tr -d '\r'
}
