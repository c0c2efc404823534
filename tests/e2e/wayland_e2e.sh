#!/usr/bin/env bash
# Runs the real program as a Wayland client of weston, Wayland's reference compositor, with no X server within
# its reach (no DISPLAY, no XWayland), and reads what it tells the compositor from its own protocol log
# (WAYLAND_DEBUG=1):
#
# 1. weston's headless backend: the window's title, its app id (the desktop entry's name, which ties the window
#    to its launcher), and a buffer committed after the first configure that the compositor has painted (the
#    frame callback of that commit is done). weston's screenshooter keeps a picture in the output folder.
# 2. weston's X11 backend in a private Xvfb: the headless backend has no seat, so no input reaches a client
#    there, and weston's shells never ask a window to close. Here the pointer, moved through the compositor,
#    clicks the close button of the window's title bar (Qt draws the decorations on Wayland); the program ends
#    with status 0.
#
# Usage: wayland_e2e.sh TALLYWISE_BINARY OUTPUT_FOLDER
set -euo pipefail

# shellcheck source=tests/e2e/xvfb_session.sh
. "$(dirname -- "$0")/xvfb_session.sh"
# shellcheck source=tests/e2e/program.sh
. "$(dirname -- "$0")/program.sh"
read_arguments "$@"

# CTest passes the project's version and the desktop entry.
readonly title="Tallywise v.${TALLYWISE_VERSION:?the project version, set by CTest} - Tallywise Team - https://tallywise.example.org"
app_id=$(basename -- "${TALLYWISE_DESKTOP_FILE:?the desktop entry, set by CTest}" .desktop)
readonly app_id
# The output is larger than the window with its title bar (775 x 517), so the window lies fully on it wherever
# the shell places it, and the output's middle always lies on the window.
readonly output_width=1024
readonly output_height=768

for tool in weston weston-screenshooter; do
    command -v "$tool" >/dev/null 2>&1 || { log "SKIP: $tool is not installed"; exit 77; }
done

trap xvfb_session_cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

weston_ready() {
    xvfb_session_pid_gone "$weston_pid" && return 2
    [ -S "$weston_runtime/$weston_socket" ] && grep -q 'launching .*weston-desktop-shell' "$weston_runtime/weston.log"
}

# start_weston BACKEND_OPTION...: starts weston on a fresh socket in a fresh private runtime folder, without
# XWayland and with a configuration of its own rather than the user's; sets weston_pid, weston_runtime and
# weston_socket.
start_weston() {
    weston_runtime=$(mktemp -d "${TMPDIR:-/tmp}/tallywise-wayland.XXXXXX")
    xvfb_session_track_dir "$weston_runtime"
    chmod 700 -- "$weston_runtime"
    weston_socket=tallywise-e2e
    # Without the fade from black at start, the screenshot shows the window as it is.
    printf '[shell]\nstartup-animation=none\nanimation=none\n' >"$weston_runtime/weston.ini"
    XDG_RUNTIME_DIR=$weston_runtime weston --socket="$weston_socket" --idle-time=0 \
        --config="$weston_runtime/weston.ini" --use-pixman \
        --width="$output_width" --height="$output_height" "$@" >"$weston_runtime/weston.log" 2>&1 &
    weston_pid=$!
    xvfb_session_track_pid "$weston_pid"
    xvfb_session_wait_until 20 weston_ready || { cat -- "$weston_runtime/weston.log" >&2; fail "weston did not start"; }
}

# start_wayland_program: starts the program as a client of the weston just started, with its protocol log.
start_wayland_program() {
    program_log=$(mktemp "${TMPDIR:-/tmp}/tallywise-e2e-log.XXXXXX")
    xvfb_session_track_dir "$program_log"
    (cd -- "$weston_runtime" && exec env -u DISPLAY -u XAUTHORITY XDG_RUNTIME_DIR="$weston_runtime" \
        WAYLAND_DISPLAY="$weston_socket" QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1 "$program") >"$program_log" 2>&1 &
    program_pid=$!
    xvfb_session_track_pid "$program_pid"
}

# The program's first toplevel: "XDG_SURFACE WL_SURFACE XDG_TOPLEVEL" object names from the protocol log.
toplevel_objects() {
    local xdg_surface surface toplevel
    read -r xdg_surface surface <<<"$(sed -n 's/.*-> xdg_wm_base@[0-9]*\.get_xdg_surface(new id \(xdg_surface@[0-9]*\), \(wl_surface@[0-9]*\)).*/\1 \2/p' "$program_log" | head -n 1)"
    toplevel=$(sed -n "s/.*-> $xdg_surface\\.get_toplevel(new id \\(xdg_toplevel@[0-9]*\\)).*/\\1/p" "$program_log" | head -n 1)
    [ -n "$toplevel" ] && printf '%s %s %s\n' "$xdg_surface" "$surface" "$toplevel"
}

# window_shown XDG_SURFACE WL_SURFACE: after the first configure is acknowledged, the surface asked for a frame
# callback, attached a buffer and committed, and the compositor reported that frame done: the window is mapped
# and was painted.
window_shown() {
    awk -v configured_at="$1.ack_configure(" -v frame_at="$2.frame(new id " -v attach_at="$2.attach(wl_buffer@" \
        -v commit_at="$2.commit()" '
        index($0, configured_at) { configured = 1 }
        configured && callback == "" && index($0, frame_at) {
            callback = substr($0, index($0, frame_at) + length(frame_at)); sub(/\).*/, "", callback)
        }
        callback != "" && index($0, attach_at) { attached = 1 }
        attached && index($0, commit_at) { committed = 1 }
        committed && index($0, "] " callback ".done(") { shown = 1; exit }
        END { exit !shown }' "$program_log"
}

# wait_for_window: waits until the program's window is shown and prints its toplevel's object names.
wait_for_window() {
    local objects="" xdg_surface surface deadline
    deadline=$(($(xvfb_session_now_ns) + window_timeout * 1000000000))
    until objects=$(toplevel_objects) && read -r xdg_surface surface _ <<<"$objects" &&
        window_shown "$xdg_surface" "$surface"; do
        xvfb_session_pid_gone "$program_pid" && {
            grep -q 'Could not find the Qt platform plugin "wayland"' "$program_log" &&
                { log "SKIP: Qt's Wayland platform plugin (qt6-wayland) is not installed"; exit 77; }
            fail "the program ended before showing its window"
        }
        [ "$(xvfb_session_now_ns)" -lt "$deadline" ] || fail "no window shown within $window_timeout s"
        sleep 0.05
    done
    printf '%s\n' "$objects"
}

# toplevel_request TOPLEVEL REQUEST: the string argument of the toplevel's request, e.g. set_title.
toplevel_request() {
    sed -n "s/.*-> $1\\.$2(\"\\(.*\\)\")\$/\\1/p" "$program_log" | tail -n 1
}

log "== headless"
start_weston --backend=headless-backend.so --debug
start_wayland_program
read -r xdg_surface surface toplevel <<<"$(wait_for_window)"
log "ok: window mapped: $surface committed a buffer after $xdg_surface's first configure, and weston painted it"

actual_title=$(toplevel_request "$toplevel" set_title)
[ "$actual_title" = "$title" ] || fail "title is '$actual_title', expected '$title'"
log "ok: $toplevel.set_title(\"$actual_title\")"
actual_app_id=$(toplevel_request "$toplevel" set_app_id)
[ "$actual_app_id" = "$app_id" ] || fail "app id is '$actual_app_id', expected the desktop entry's '$app_id'"
log "ok: $toplevel.set_app_id(\"$actual_app_id\")"

shots=$(mktemp -d "${TMPDIR:-/tmp}/tallywise-wayland-shot.XXXXXX")
xvfb_session_track_dir "$shots"
(cd -- "$shots" && XDG_RUNTIME_DIR=$weston_runtime WAYLAND_DISPLAY=$weston_socket weston-screenshooter) >/dev/null 2>&1 ||
    fail "weston's screenshooter failed"
mv -- "$shots"/wayland-screenshot-*.png "$output/wayland-window.png"
log "ok: screenshot saved to $output/wayland-window.png"
xvfb_session_stop_pid "$program_pid"

log "== X11 backend, closed from the title bar"
xvfb_session_start
start_weston --backend=x11-backend.so
weston_window=$(xwininfo -root -tree | sed -n 's/^ *\(0x[0-9a-f]*\) "Weston Compositor.*/\1/p' | head -n 1)
[ -n "$weston_window" ] || fail "no weston window on $DISPLAY"
start_wayland_program
read -r xdg_surface surface toplevel <<<"$(wait_for_window)"
log "ok: window mapped"

# Where the program last saw the pointer on its surface, "X Y" in surface coordinates, from the last enter or
# motion event.
pointer_on_surface() {
    sed -n "s/.*\\] wl_pointer@[0-9]*\\.enter([0-9]*, $surface, \\([0-9]*\\)\\.[0-9]*, \\([0-9]*\\)\\.[0-9]*).*/\\1 \\2/p
            s/.*\\] wl_pointer@[0-9]*\\.motion([0-9]*, \\([0-9]*\\)\\.[0-9]*, \\([0-9]*\\)\\.[0-9]*).*/\\1 \\2/p" \
        "$program_log" | tail -n 1
}
pointer_at() { [ "$(pointer_on_surface)" = "$1 $2" ]; }
pointer_seen() { [ -n "$(pointer_on_surface)" ]; }

# weston's X11 backend moves its pointer by the X pointer's motions and keeps it on its output. A sweep to the
# far corner and back puts it near the output's top left, then near the output's middle, over the window. On a
# busy machine a sweep can come before weston takes motions; another one follows then.
sweep_pointer() {
    xdotool mousemove --window "$weston_window" $((output_width - 2)) $((output_height - 2))
    xdotool mousemove --window "$weston_window" 1 1
    xdotool mousemove --window "$weston_window" $((output_width / 2)) $((output_height / 2))
}
for _ in 1 2 3 4 5 6; do
    sweep_pointer
    if xvfb_session_wait_until 5 pointer_seen; then break; fi
done
pointer_seen || fail "the pointer never reached the window"
# The close button of the title bar that Qt draws: the buttons are 18 pixels square in the 30-pixel bar, the
# close button 8 pixels in from the right border of 3.
read -r width _ <<<"$(sed -n "s/.*-> $xdg_surface\\.set_window_geometry(0, 0, \\([0-9]*\\), \\([0-9]*\\))\$/\\1 \\2/p" "$program_log" | tail -n 1)"
close_x=$((width - 3 - 8 - 9))
close_y=15
# A motion of the sweep may still be on its way when the pointer is first seen: then the step falls short and
# the next one, from where the pointer was last seen, makes up for it.
for _ in 1 2 3 4 5; do
    read -r seen_x seen_y <<<"$(pointer_on_surface)"
    xdotool mousemove_relative -- $((close_x - seen_x)) $((close_y - seen_y))
    if xvfb_session_wait_until 5 pointer_at "$close_x" "$close_y"; then break; fi
done
pointer_at "$close_x" "$close_y" ||
    fail "the pointer is at $(pointer_on_surface) on the window, not on its close button at $close_x $close_y"
log "ok: pointer on the title bar's close button at $close_x,$close_y on the window"
import -window "$weston_window" "$output/wayland-close.png"
xdotool click 1
expect_clean_exit "a click on the title bar's close button"

log "PASS: Wayland end-to-end test"
