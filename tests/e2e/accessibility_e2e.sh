#!/usr/bin/env bash
# Starts the real program in a private X session with its own D-Bus session and accessibility bus, and reads its
# window through AT-SPI as a screen reader does (atspi_tree.py): the roles and names of the controls, the spin
# edits' values, the count that Select All announces and the report that Preview announces. Then takes the
# result pane's picture with the focus in the file list and in the pane: the two must differ.
#
# Usage: accessibility_e2e.sh TALLYWISE_BINARY OUTPUT_FOLDER
set -euo pipefail

# shellcheck source=tests/e2e/xvfb_session.sh
. "$(dirname -- "$0")/xvfb_session.sh"
# shellcheck source=tests/e2e/program.sh
. "$(dirname -- "$0")/program.sh"
read_arguments "$@"

# The result pane (16, 308, 233 x 166) lies in the options region, the 260 pixels at the client's right edge;
# an empty place low in the file list takes a click without choosing a file.
readonly pane_crop="233x166+$((769 - 260 + 16))+308"
readonly pane_at="$((769 - 260 + 16 + 100)) $((308 + 80))"
readonly list_at="380 450"

# Debian's python3-pyatspi belongs to the system's Python, whichever python3 comes first on the PATH.
readonly system_python=/usr/bin/python3

if [ -z "${TALLYWISE_A11Y_BUS:-}" ]; then
    command -v dbus-run-session >/dev/null || { log "SKIP: no dbus-run-session"; exit 77; }
    [ -x /usr/libexec/at-spi-bus-launcher ] || { log "SKIP: at-spi2-core is not installed"; exit 77; }
    "$system_python" -c 'import pyatspi' 2>/dev/null || { log "SKIP: python3-pyatspi is not installed"; exit 77; }
    # The rest runs inside a D-Bus session of its own, which starts the accessibility bus on demand.
    exec env TALLYWISE_A11Y_BUS=1 dbus-run-session -- bash "$0" "$@"
fi

xvfb_session_start
work=$(mktemp -d "${TMPDIR:-/tmp}/tallywise-e2e.XXXXXX")
xvfb_session_track_dir "$work"
program_log="$work/program.log"
# The home folder holds the files the reader selects and previews; Preview renames nothing.
mkdir -- "$work/home"
touch -- "$work/home/a.txt" "$work/home/b.txt"
# Qt offers its tree on the accessibility bus only while a reader says it is on; here none runs, so it is forced.
(cd -- "$work" && exec env HOME="$work/home" QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program") \
    >"$program_log" 2>&1 &
program_pid=$!
xvfb_session_track_pid "$program_pid"
await_window

# The selector (4, 4, 217 x 22) at the top of the folder region: its second entry, Home, lists the home folder.
popup_shown() {
    [ "$(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | wc -l)" -gt 1 ]
}
xdotool mousemove --window "$window" --sync 100 15 click 1
xvfb_session_wait_until 5 popup_shown || fail "the drive selector's list did not open"
xdotool key Down Return

"$system_python" "$(dirname -- "$0")/atspi_tree.py" a.txt b.txt | tee "$output/accessibility-tree.txt" ||
    fail "the accessible tree is not what a screen reader needs (tree: $output/accessibility-tree.txt)"

# pane_picture NAME: the pane's picture in the output folder.
pane_picture() {
    import -window "$window" -crop "$pane_crop" +repage "$output/$1"
}
# pane_differs: whether the pane now differs from its unfocused picture, in pixels (printed).
pane_differs() {
    pane_picture pane-focused.png
    local pixels
    pixels=$(compare -metric AE "$output/pane-unfocused.png" "$output/pane-focused.png" null: 2>&1) || true
    printf '%s\n' "$pixels"
    [ "${pixels:-0}" != 0 ]
}
# shellcheck disable=SC2086
xdotool mousemove --window "$window" --sync $list_at click 1
sleep 0.5
pane_picture pane-unfocused.png
# shellcheck disable=SC2086
xdotool mousemove --window "$window" --sync $pane_at click 1
xvfb_session_wait_until 5 pane_differs || fail "the pane looks the same with the focus as without"
log "ok: the pane with the focus differs from the pane without in $(pane_differs) pixels" \
    "($output/pane-unfocused.png, $output/pane-focused.png)"

xdotool windowactivate --sync "$window" key alt+F4
expect_clean_exit "Alt+F4"
log "PASS: accessibility end-to-end test"
