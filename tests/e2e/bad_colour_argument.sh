#!/usr/bin/env bash
# A malformed colour argument is reported in a message box and the program
# goes on with its own colour; an argument that is no colour is ignored.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

# argument -> does a message box come first?
CASES=(
    "1234 message" # the third pair is empty
    "#FF800# message"
    "x#FF8000 none" # the x fails the colour test: not a colour argument at all
)

expect_message_box()
{
    local box=$1 argument=$2 main transient
    main=$(timeout 5 xdotool search --all --pid "$APP_PID" --name "$MAIN_TITLE_REGEX" | head -1) || true
    [ -n "$main" ] || fail "starting with $argument: the main window 'Tintorello 1.0' does not exist"
    transient=$(xprop -id "$box" WM_TRANSIENT_FOR)
    [ "$(printf '%d' "${transient##* }")" -eq "$main" ] ||
        fail "starting with $argument: the message box should belong to the main window ($main), $transient"
    xprop -id "$box" _NET_WM_STATE | grep -q _NET_WM_STATE_MODAL ||
        fail "starting with $argument: the message box should be modal, $(xprop -id "$box" _NET_WM_STATE)"
    # Wide enough for a title bar to show "Tintorello" whole, with the warning sign's yellow at its left.
    local width yellow
    read -r _ _ width _ <<<"$(window_geometry "$box")"
    [ "$width" -ge 300 ] || fail "starting with $argument: the message box is $width px wide, too narrow for its title"
    yellow=$(import -window "$box" -crop 48x48+0+0 -depth 8 txt:- |
        awk -F'[()]' 'NR > 1 { split($2, c, ","); if (c[1] > 200 && c[2] > 180 && c[3] < 100) n++ } END { print n + 0 }')
    [ "$yellow" -gt 20 ] || fail "starting with $argument: the message box shows no warning sign"
    # Sent to whatever has the focus: a key sent to the box itself would
    # outlive the box and leave Return held down.
    click "$box" 10 10
    xdotool key Return
}

for case in "${CASES[@]}"; do
    read -r argument message <<<"$case"
    start_app "$argument"
    window=$(main_window "$APP_PID")
    if [ "$message" = message ]; then
        box=$(find_window --onlyvisible --all --pid "$APP_PID" --name "$MESSAGE_TITLE_REGEX") ||
            fail "starting with $argument: no message box titled 'Tintorello' appeared"
        xwininfo -id "$window" | grep -q 'IsViewable' ||
            fail "starting with $argument: the main window should stay on screen behind the message box"
        expect_message_box "$box" "$argument"
    else
        sleep 1 # time for a message box that must not come
    fi
    expect_window_count "$APP_PID" "$MESSAGE_TITLE_REGEX" 0 "starting with $argument, after the message"
    expect_swatch "$window" "$DEFAULT_COLOUR" "starting with $argument, the colour"
    stop_app "$APP_PID"
done

# Argument 0 is the program's name, never a colour: a link named abc started
# through PATH gets a bare "abc" there.
mkdir "$WORK/bin"
ln -s "$(realpath "$APP")" "$WORK/bin/abc"
APP=abc PATH="$WORK/bin:$PATH" start_app
window=$(main_window "$APP_PID")
sleep 1 # time for a message box that must not come
expect_window_count "$APP_PID" "$MESSAGE_TITLE_REGEX" 0 "starting a link named abc through PATH"
expect_swatch "$window" "$DEFAULT_COLOUR" "starting a link named abc through PATH, the colour"
stop_app "$APP_PID"
