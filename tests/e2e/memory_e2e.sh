#!/usr/bin/env bash
# An Apply that runs short of memory keeps the program and the record: the script walks to a folder of 100,000
# files, selects them all and, before Apply, holds the program's address space to 64 MB above what it uses, less
# than the Apply's own record (its candidates, lines and what an undo needs) and the report of 100,000 lines in
# the pane take beside the 32 MB the pane keeps free while it fills. Every file must be renamed, the program must
# live on, and the pane must show the report's first lines, how many lines it leaves out and the report's counts,
# which must agree with the folder.
#
# The program runs as an unprivileged user that owns only the script's folder. Run as another user than root, the
# script is skipped.
#
# Usage: memory_e2e.sh TALLYWISE_BINARY OUTPUT_FOLDER
set -euo pipefail

# shellcheck source=tests/e2e/window_input.sh
. "$(dirname -- "$0")/window_input.sh"
read_arguments "$@"
require_unprivileged_program

readonly file_count=100000
readonly headroom_kb=$((64 * 1024))

renamed_on_disk() {
    find "$folder" -mindepth 1 -maxdepth 1 -name 'Trip_*' -printf '.' | wc -c
}

all_renamed() {
    [ "$(renamed_on_disk)" -eq "$file_count" ]
}

no_progress_window() {
    [ -z "$(visible_windows_titled "$progress_window_title")" ]
}

pane_ends_with_the_counts() {
    pane=$(copied_text "$pane_at" 30) || return 1
    [ "$(printf '%s\n' "$pane" | tail -n 3 | tr '\n' '|')" = "|$file_count file(s) renamed.|$file_count next new value.|" ]
}

# Each thread's first allocation would otherwise reserve a malloc arena of 64 MB of address space, or fall back
# to a shared one when the limit leaves no room: the headroom would then depend on which threads ran first.
program_variables=(MALLOC_ARENA_MAX=1)
start_in_private_folder tallywise_memory
open_big_folder_as_trip "$file_count"
# Answered only once the window has handled every key before it.
expect_copied "$basename_at" 'Trip' "the base name"

in_use_kb=$(awk '/^VmSize:/ { print $2 }' "/proc/$program_pid/status")
"${as_program_user[@]}" prlimit --pid "$program_pid" --as=$(((in_use_kb + headroom_kb) * 1024)):
log "ok: the program's address space is held to $(((in_use_kb + headroom_kb) / 1024)) MB, $((headroom_kb / 1024)) MB above its use"

xdotool key alt+y
xvfb_session_wait_until 120 all_renamed || fail "$(renamed_on_disk) of $file_count files were renamed"
xvfb_session_wait_until 60 no_progress_window || fail "the progress window stayed"
xvfb_session_pid_gone "$program_pid" && fail "the program ended during the Apply"
if xdotool search --onlyvisible --name "$error_box_title" >/dev/null 2>&1; then
    log "ok: an error box came after the Apply; OK closes it"
    xdotool key Return
fi
log "ok: all $file_count files renamed, the program lives on"

# The record is read with memory enough to copy it.
"${as_program_user[@]}" prlimit --pid "$program_pid" --as=unlimited:
xvfb_session_wait_until 60 pane_ends_with_the_counts || fail "the pane does not end with the counts of $file_count files"
[ "${pane%%$'\n'*}" = 'Trip_000000.JPG <- IMG_000001.JPG' ] || fail "the pane begins '${pane%%$'\n'*}'"
shown=$(printf '%s\n' "$pane" | grep -c ' <- ' || true)
left_out_line=$(printf '%s\n' "$pane" | sed -n "$((shown + 1))p")
[ "$left_out_line" = "$((file_count - shown)) more line(s) not shown: not enough memory." ] ||
    fail "after $shown lines the pane reads '$left_out_line'"
last_shown=$(printf '%s\n' "$pane" | sed -n "${shown}p")
[ "$last_shown" = "$(printf 'Trip_%06d.JPG <- IMG_%06d.JPG' $((shown - 1)) "$shown")" ] ||
    fail "the last line shown is '$last_shown'"
log "ok: the pane shows the first $shown lines, says $((file_count - shown)) are left out, and ends with the counts"

after="$root/after.txt"
find "$folder" -mindepth 1 -maxdepth 1 -printf '%i %f\n' | sort >"$after"
wrong=$(join "$before" "$after" | awk '$3 != sprintf("Trip_%06d.JPG", substr($2, 5, 6) - 1) { bad++ } END { print bad + 0 }')
if [ "$wrong" -ne 0 ] || [ "$(wc -l <"$after")" -ne "$file_count" ]; then
    fail "$wrong files are not under their new names"
fi
log "ok: every file is there once, under its new name"

xdotool key alt+F4
expect_clean_exit "Alt+F4"
log "PASS: memory end-to-end test"
