#!/usr/bin/env bash
# Runs the real program in a private X session and checks its window as a person meets it: the title, the class
# that ties it to its desktop entry, the client size, the laid-out place, a screenshot kept in the build tree, a
# clean exit (status 0) both by Alt+F4 and by the Close button, and, at scale factor 1.5, a window that is moved
# in to lie fully on the screen.
#
# Usage: window_e2e.sh TALLYWISE_BINARY OUTPUT_FOLDER
set -euo pipefail

# shellcheck source=tests/e2e/xvfb_session.sh
. "$(dirname -- "$0")/xvfb_session.sh"

# CTest passes the project's version and the desktop entry.
readonly title="Tallywise v.${TALLYWISE_VERSION:?the project version, set by CTest} - Tallywise Team - https://tallywise.example.org"
readonly desktop_file=${TALLYWISE_DESKTOP_FILE:?the desktop entry, set by CTest}
readonly client_width=769
readonly client_height=484
# The Close button (176, 260, 75 x 25) lies in the options region, the 260 pixels at the client's right edge.
readonly close_x=$((client_width - 260 + 176 + 37))
readonly close_y=$((260 + 12))

# shellcheck source=tests/e2e/program.sh
. "$(dirname -- "$0")/program.sh"
read_arguments "$@"

log "Starting $program"
xvfb_session_start

# First run: title, size, screenshot, Alt+F4.
start_program
window=$(find_window)
log "ok: window $window is visible"

actual_title=$(xdotool getwindowname "$window")
[ "$actual_title" = "$title" ] || fail "title is '$actual_title', expected '$title'"
log "ok: title is '$actual_title'"

# The desktop ties a window to its launcher by the class part of WM_CLASS, which the entry names in StartupWMClass.
startup_wm_class=$(sed -n 's/^StartupWMClass=//p' "$desktop_file")
[ -n "$startup_wm_class" ] || fail "$desktop_file names no StartupWMClass"
# xprop prints WM_CLASS(STRING) = "INSTANCE", "CLASS".
wm_class=$(xprop -id "$window" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p')
[ "$wm_class" = "$startup_wm_class" ] ||
    fail "the window's WM_CLASS class is '$wm_class', the desktop entry's StartupWMClass '$startup_wm_class'"
log "ok: WM_CLASS $(xprop -id "$window" WM_CLASS | sed 's/^[^=]*= //') matches StartupWMClass=$startup_wm_class"

# The size checked is that of the program's own X window, which is the client area: the window manager puts its
# title bar and borders in a frame window around it, so the outer size depends on the window manager's theme.
width=$(xwininfo_field "$window" Width)
height=$(xwininfo_field "$window" Height)
[ "${width}x${height}" = "${client_width}x${client_height}" ] ||
    fail "client area is ${width}x${height}, expected ${client_width}x${client_height}"
log "ok: client area is ${width}x${height}"

read -r frame_x frame_y _ _ <<<"$(frame_geometry "$window")"
[ "$frame_x,$frame_y" = "208,231" ] || fail "the window's frame is at $frame_x,$frame_y, expected its laid-out 208,231"
log "ok: the window's frame is at its laid-out place 208,231"

xdotool windowactivate --sync "$window"
xvfb_session_wait_until "$window_timeout" window_painted "$window" || fail "the window was not painted"
import -window root "$output/window.png"
log "ok: screenshot saved to $output/window.png"

# Typed through XTEST like a real keyboard, so openbox's Alt+F4 binding sees it. With --window, xdotool sends
# the key release to the window after openbox has already destroyed it, and fails on that.
[ "$(xdotool getwindowfocus)" = "$window" ] || fail "the program's window does not have the keyboard focus"
xdotool key alt+F4
expect_clean_exit "Alt+F4"

# Second run: a click on the Close button.
start_program
window=$(find_window)
xdotool windowactivate --sync "$window"
xvfb_session_wait_until "$window_timeout" window_painted "$window" || fail "the window was not painted"
origin_x=$(xwininfo_field "$window" "Absolute upper-left X")
origin_y=$(xwininfo_field "$window" "Absolute upper-left Y")
xdotool mousemove --window "$window" --sync "$close_x" "$close_y"
# getmouselocation prints "x:X y:Y screen:N window:ID".
read -r pointer_x pointer_y pointer_window <<EOF_POINTER
$(xdotool getmouselocation | sed -n 's/^x:\([0-9]*\) y:\([0-9]*\) screen:[0-9]* window:\([0-9]*\)$/\1 \2 \3/p')
EOF_POINTER
expected_x=$((origin_x + close_x))
expected_y=$((origin_y + close_y))
[ "${pointer_x:-},${pointer_y:-}" = "$expected_x,$expected_y" ] ||
    fail "pointer at ${pointer_x:-?},${pointer_y:-?}, expected the Close button at $expected_x,$expected_y"
# xdotool names the top-level window under the pointer, which is openbox's frame around the program's window.
pointer_tree=$(xwininfo -tree -id "$pointer_window")
case $pointer_tree in
*" $(printf '0x%x' "$window") "*) ;;
*) fail "pointer is over window $pointer_window, which does not hold the program's window $window" ;;
esac
log "ok: pointer on the Close button at client $close_x,$close_y (screen $pointer_x,$pointer_y)"
xdotool click 1
expect_clean_exit "a click on Close"

# Third run: at scale factor 1.5 the laid-out place would put the window past the screen's right and bottom
# edges; the program moves it in.
frame_on_screen() {
    local x y width height
    read -r x y width height <<<"$(frame_geometry "$1")"
    [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + width)) -le "$screen_width" ] && [ $((y + height)) -le "$screen_height" ]
}
screen_width=$(xwininfo -root | sed -n 's/^ *Width: *//p')
screen_height=$(xwininfo -root | sed -n 's/^ *Height: *//p')
start_program "" QT_SCALE_FACTOR=1.5
window=$(find_window)
xvfb_session_wait_until 10 frame_on_screen "$window" ||
    fail "at scale 1.5 the frame is at $(frame_geometry "$window") (x y width height), past the ${screen_width}x${screen_height} screen"
log "ok: at scale 1.5 the frame $(frame_geometry "$window") (x y width height) lies within the ${screen_width}x${screen_height} screen"
xdotool windowactivate --sync "$window"
xdotool key alt+F4
expect_clean_exit "Alt+F4 at scale 1.5"

log "PASS: window end-to-end test"
