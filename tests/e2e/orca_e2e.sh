#!/usr/bin/env bash
# Does the whole job by ear, as a blind user does: the screen reader Orca runs against the real program, which is
# driven by keyboard alone, and at each moment the script waits for what Orca says (its log's SPEECH OUTPUT
# lines, what the user hears): the current folder named, a leaf, with its level when the tree takes the focus,
# the fold of the folder region with F9, Select All's count, a row of the list with its new name and the next
# with its refusal, Preview's result, Apply's result with its refusal,
# the pane read line by line with Down, the refused line included, Ctrl+Z's undo and a second Ctrl+Z with nothing
# left to undo. The whole transcript is kept.
#
# It renames nothing outside its own folder: the program, Orca and their buses run as the unprivileged user, who
# owns only that folder; the program starts on the folder, and the count and the preview heard name its files
# before Apply. Run as another user than root, it is skipped.
#
# Usage: orca_e2e.sh TALLYWISE_BINARY OUTPUT_FOLDER
set -euo pipefail

# shellcheck source=tests/e2e/window_input.sh
. "$(dirname -- "$0")/window_input.sh"
read_arguments "$@"
require_unprivileged_program
[ -x /usr/bin/orca ] || fail "Orca is not installed (scripts/setup.sh installs it)"

start_in_private_folder tallywise-orca
folder="$root/Shots"
mkdir -- "$folder"
for name in a b c; do printf '%s' "$name" >"$folder/$name.jpg"; done
# Taken: the second file's new name (the append string is a space), kept as it is when Apply comes to it.
printf 'taken' >"$folder/Trip 1.jpg"
hand_over "$folder"

make_program_home
orca_log="$program_home/orca.log"
transcript="$output/orca-transcript.txt"
: >"$transcript"
program_log=$(mktemp "${TMPDIR:-/tmp}/tallywise-e2e-log.XXXXXX")
xvfb_session_track_dir "$program_log"
session_script="$program_home/orca_session.sh"
cp -- "$(dirname -- "$0")/orca_session.sh" "$session_script"
chmod 755 -- "$session_script"
# The session runs in a process group of its own: ending the group ends the program, Orca, and the D-Bus session
# bus with the services it started (dconf-service), also when the script fails before the program closes.
(cd -- "$folder" && exec setsid "${as_program_user[@]}" env HOME="$program_home" XDG_RUNTIME_DIR="$program_home/runtime" \
    XDG_CONFIG_HOME="$program_home/.config" XDG_DATA_HOME="$program_home/.local/share" \
    XDG_CACHE_HOME="$program_home/.cache" XAUTHORITY="$program_home/xauthority" DISPLAY="$DISPLAY" \
    dbus-run-session -- bash "$session_script" "$orca_log" "$program_copy/tallywise" "$folder") >"$program_log" 2>&1 &
program_pid=$!
xvfb_session_track_pid "$program_pid"
end_session_group() {
    local _
    kill -TERM -- "-$program_pid" 2>/dev/null || return 0
    for _ in $(seq 20); do
        kill -0 -- "-$program_pid" 2>/dev/null || return 0
        sleep 0.1
    done
    kill -KILL -- "-$program_pid" 2>/dev/null || true
}
xvfb_session_at_exit end_session_group
await_window

# The utterances Orca has logged, one a line, without the keys it echoes.
utterances() {
    grep -a 'SPEECH OUTPUT' "$orca_log" | sed -e "s/^.*SPEECH OUTPUT: '//" -e "s/' *{'established.*\$//" || true
}
heard_count=0
# heard_after WHAT PATTERN KEY...: presses the keys, then waits until Orca says something matching the extended
# regular expression PATTERN; writes what it said meanwhile to the transcript under WHAT.
heard_after() {
    local what=$1 pattern=$2
    shift 2
    heard_count=$(utterances | wc -l)
    xdotool key --delay 120 "$@"
    said_since() { utterances | tail -n +"$((heard_count + 1))" | grep -Eq -- "$pattern"; }
    local found=0
    xvfb_session_wait_until 15 said_since || found=1
    sleep 0.5
    { printf '== %s (%s)\n' "$what" "$*"; utterances | tail -n +"$((heard_count + 1))" | sed 's/^/   /'; } >>"$transcript"
    [ "$found" -eq 0 ] || fail "after $*, Orca never said /$pattern/ (transcript: $transcript)"
    log "ok: $what: heard /$pattern/"
}

# The list has the focus at start; back from it, past the drive selector, lies the tree.
heard_after "the tree names the current folder, a leaf" '^Shots, level [0-9]+\.$' shift+Tab shift+Tab
utterances | tail -n 3 | grep -q 'expanded' && fail "a folder without sub-folders is called expanded"
heard_after "F9 folds the region" 'Folder region folded' F9
utterances | tail -n +"$((heard_count + 1))" | grep -q '^File list' || fail "the focus did not go to the list"
heard_after "F9 unfolds it and the focus comes back" '^Shots, level' F9
heard_after "Select All's count" '^notification 4 file\(s\) selected\.$' alt+a
# From the tree: the drive selector, the list, the filter, Select All, then the base name.
heard_after "the base name" 'Base name' Tab Tab Tab Tab Tab
xdotool key ctrl+a
xdotool type --delay 50 Trip
# Back in the list (Select All, the filter, the list), Down selects the second row alone, heard
# with what it becomes; with all selected again, Ctrl+Up and Ctrl+Down, which keep the
# selection, reach the first row and the second, now refused; Tab thrice goes back to the
# base name.
heard_after "a row of the list with its new name" '^b\.jpg, selected, becomes Trip 0\.jpg' \
    shift+Tab shift+Tab shift+Tab Down
heard_after "Select All from the list" '^notification 4 file\(s\) selected\.$' alt+a
heard_after "the row above" '^a\.jpg, selected, becomes Trip 0\.jpg' ctrl+Up
heard_after "the next row, refused" \
    '^b\.jpg, selected, becomes Trip 1\.jpg +\(not renamed: File exists\)' ctrl+Down
xdotool key --delay 120 Tab Tab Tab
heard_after "Preview's result" '^notification Trip 0\.jpg <- a\.jpg' alt+p
heard_after "Apply's result" '^notification 3 file\(s\) renamed\. 1 not renamed\.$' alt+y
# From the base name to the pane: append string, check box, start, digits, step, the order,
# the companions, Preview, Apply, Close, pane.
heard_after "the pane" 'Preview:' Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab
heard_after "Down reads the refused line" '^Trip 1\.jpg <- b\.jpg +\(not renamed: File exists\)' Down
heard_after "Down reads the next line" '^Trip 2\.jpg <- c\.jpg' Down

renamed() { [ -f "$folder/Trip 0.jpg" ] && [ -f "$folder/Trip 2.jpg" ] && [ -f "$folder/Trip 3.jpg" ]; }
xvfb_session_wait_until 10 renamed || fail "the folder holds $(names_in "$folder")"
[ "$(cat -- "$folder/Trip 3.jpg")" = taken ] || fail "the taken Trip 1.jpg is not Trip 3.jpg"
[ "$(cat -- "$folder/b.jpg")" = b ] || fail "b.jpg changed"
log "ok: the folder holds $(names_in "$folder")"

# Ctrl+Z in the pane, which is no text field, undoes the Apply; a second one has nothing left.
heard_after "the undo's result" '^notification 3 file\(s\) renamed back\.$' ctrl+z
restored() { [ "$(names_in "$folder")" = "Trip 1.jpg a.jpg b.jpg c.jpg " ]; }
xvfb_session_wait_until 10 restored || fail "the undo left the folder holding $(names_in "$folder")"
[ "$(cat -- "$folder/Trip 1.jpg")" = taken ] || fail "Trip 1.jpg is not the taken file after the undo"
heard_after "a second Ctrl+Z" '^notification +Nothing to undo\.$' ctrl+z
xdotool key alt+F4
expect_clean_exit "Alt+F4"
session_ended() { ! pgrep -g "$program_pid" >/dev/null; }
xvfb_session_wait_until 10 session_ended || fail "the session left running: $(pgrep -a -g "$program_pid")"
log "ok: the program, Orca and the session bus have ended"
log "PASS: the job done by ear (transcript: $transcript)"
