#!/usr/bin/env bash
# Starts the real program in a private X session, checks that it maps its window, presses the about button and
# checks that the desktop is asked to open the about page that lies beside the program's real file. The desktop's
# opener is a stand-in xdg-open that writes down what it was asked to open. Then, with no opener at all on the
# PATH, and with the real xdg-open but no browser, checks that the about button or F1 brings up the error box.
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

# start_where_it_lies [NAME=VALUE...]: starts the program file itself, not a copy, as the caller, with the
# variables given: the about page is looked for beside the program's own file, and this script renames nothing.
# Sets program_pid and program_log.
start_where_it_lies() {
    local work
    work=$(mktemp -d "${TMPDIR:-/tmp}/tallywise-e2e.XXXXXX")
    xvfb_session_track_dir "$work"
    program_log=$(mktemp "${TMPDIR:-/tmp}/tallywise-e2e-log.XXXXXX")
    xvfb_session_track_dir "$program_log"
    (cd -- "$work" && exec env QT_QPA_PLATFORM=xcb "$@" "$program") >"$program_log" 2>&1 &
    program_pid=$!
    xvfb_session_track_pid "$program_pid"
}

xvfb_session_start
opener=$(mktemp -d "${TMPDIR:-/tmp}/tallywise-opener.XXXXXX")
xvfb_session_track_dir "$opener"
cat >"$opener/xdg-open" <<EOF_OPENER
#!/bin/sh
printf '%s\n' "\$@" >"$opener/asked.partial" && mv "$opener/asked.partial" "$opener/asked"
EOF_OPENER
chmod +x "$opener/xdg-open"

start_where_it_lies PATH="$opener:$PATH"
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

# No xdg-open and no desktop environment: Qt finds no launcher, and the user is told so in the error box, whose
# title is the application title from the program file's name, "tallywise".
start_where_it_lies PATH="$opener/none"
window=$(find_window)
xdotool windowactivate --sync "$window"
xvfb_session_wait_until "$window_timeout" window_painted "$window" || fail "the window was not painted"
# shellcheck disable=SC2086
xdotool mousemove --window "$window" --sync $about_at click 1
xvfb_session_wait_until "$window_timeout" xdotool search --onlyvisible --name '^tallywise$' ||
    fail "no error box after the about button with no opener"
import -window root "$output/about-error-box.png"
log "ok: with no opener the about button brings up the error box (screenshot: $output/about-error-box.png)"
xdotool key Return
xvfb_session_wait_until "$window_timeout" test -z "$(xdotool search --onlyvisible --name '^tallywise$' 2>/dev/null)" ||
    fail "the error box did not close"
xdotool windowactivate --sync "$window" key alt+F4
expect_clean_exit "Alt+F4 after the error box"

# The desktop's own xdg-open (xdg-utils) on a machine with no browser and no desktop's defaults (no menu entries
# at all, so no editor that takes pages either): it finds no program for the page and ends with a failure, which
# the error box tells, not its standard error alone.
browsers="x-www-browser www-browser firefox firefox-esr chromium epiphany konqueror links2 elinks links lynx w3m"
# shellcheck disable=SC2086
if [ ! -x /usr/bin/xdg-open ]; then
    log "skipped: no xdg-open here (xdg-utils) to ask with no browser"
elif command -v $browsers >/dev/null 2>&1; then
    log "skipped: a browser is installed, so xdg-open finds one"
else
    bare_home=$(mktemp -d "${TMPDIR:-/tmp}/tallywise-xdg.XXXXXX")
    xvfb_session_track_dir "$bare_home"
    start_where_it_lies BROWSER= XDG_CURRENT_DESKTOP= DESKTOP_SESSION= XDG_CONFIG_HOME="$bare_home/config" \
        XDG_DATA_HOME="$bare_home/data" XDG_DATA_DIRS="$bare_home/system" PATH=/usr/bin:/bin
    window=$(find_window)
    xdotool windowactivate --sync "$window"
    xvfb_session_wait_until "$window_timeout" window_painted "$window" || fail "the window was not painted"
    xdotool key F1
    xvfb_session_wait_until "$window_timeout" xdotool search --onlyvisible --name '^tallywise$' ||
        fail "no error box after F1 with xdg-open and no browser (log: $(cat -- "$program_log"))"
    import -window root "$output/about-no-browser-box.png"
    log "ok: with xdg-open and no browser, F1 brings up the error box (screenshot: $output/about-no-browser-box.png)"
    xdotool key Return
    xvfb_session_wait_until "$window_timeout" test -z "$(xdotool search --onlyvisible --name '^tallywise$' 2>/dev/null)" ||
        fail "the error box did not close"
    xdotool windowactivate --sync "$window" key alt+F4
    expect_clean_exit "Alt+F4 after the error box with no browser"
fi
log "PASS: about end-to-end test"
