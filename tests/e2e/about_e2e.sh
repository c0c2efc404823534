#!/usr/bin/env bash
# Starts the real program in a private X session, checks that it maps its window, presses the about button and
# checks that the desktop is asked to open the about page that lies beside the program's real file. The desktop's
# opener is a stand-in xdg-open that writes down what it was asked to open.
#
# Usage: about_e2e.sh TALLYWISE_BINARY OUTPUT_FOLDER
set -euo pipefail

# shellcheck source=tests/e2e/xvfb_session.sh
. "$(dirname -- "$0")/xvfb_session.sh"
# shellcheck source=tests/e2e/program.sh
. "$(dirname -- "$0")/program.sh"
read_arguments "$@"

# The about button (236, 0, 25 x 22) lies in the options region, the 260 pixels at the client's right edge.
readonly about_at="$((769 - 260 + 236 + 12)) 11"
page="$(dirname -- "$(realpath -- "$program")")/about.html"
[ -f "$page" ] || fail "no about page at $page"

xvfb_session_start
opener=$(mktemp -d "${TMPDIR:-/tmp}/tallywise-opener.XXXXXX")
xvfb_session_track_dir "$opener"
cat >"$opener/xdg-open" <<EOF_OPENER
#!/bin/sh
printf '%s\n' "\$@" >"$opener/asked.partial" && mv "$opener/asked.partial" "$opener/asked"
EOF_OPENER
chmod +x "$opener/xdg-open"

PATH="$opener:$PATH" start_program
window=$(find_window)
xwininfo -id "$window" | grep -q 'Map State: IsViewable' || fail "window $window is not mapped"
log "ok: window $window is mapped"
xdotool windowactivate --sync "$window"
xvfb_session_wait_until "$window_timeout" window_painted "$window" || fail "the window was not painted"

# shellcheck disable=SC2086
xdotool mousemove --window "$window" --sync $about_at click 1
xvfb_session_wait_until "$window_timeout" test -f "$opener/asked" || fail "the about button asked nothing of xdg-open"
asked=$(cat "$opener/asked")
[ "$asked" = "file://$page" ] || fail "xdg-open was asked to open '$asked', expected 'file://$page'"
log "ok: the about button asked xdg-open to open $asked"

xdotool key alt+F4
expect_clean_exit "Alt+F4"
log "PASS: about end-to-end test"
