#!/usr/bin/env bash
# A real Apply on a big folder, stopped with Esc in its progress window, loses nothing: the script walks the
# tree to a folder of 200,000 files, selects them all, checks through a preview that the list holds exactly
# them, presses Apply, waits for the progress window and presses Esc in it. Then the folder must hold every file
# exactly once (the same inode), the first ones under their new names and the rest under their old ones, as many
# renamed as the report's count says. A screenshot of the progress window is kept.
#
# The program runs as an unprivileged user that owns only the script's folder. Run as another user than root, the
# script is skipped.
#
# Usage: cancel_e2e.sh TALLYWISE_BINARY OUTPUT_FOLDER
set -euo pipefail

# shellcheck source=tests/e2e/window_input.sh
. "$(dirname -- "$0")/window_input.sh"
read_arguments "$@"
require_unprivileged_program

readonly file_count=200000
# progress_window: prints the id of the visible progress window; fails (status 1) while there is none.
progress_window() {
    local ids
    ids=$(visible_windows_titled "$progress_window_title")
    [ -n "$ids" ] || return 1
    printf '%s\n' "${ids%%[!0-9]*}"
}

no_progress_window() {
    ! progress_window >/dev/null
}

# The last lines of the pane, as copied from it.
pane_tail() {
    copied_text "$pane_at" 30 | tail -n "$1"
}

start_in_private_folder tallywise_cancel
open_big_folder_as_trip "$file_count"
xdotool key alt+p
# The window answers a copy request before it handles the keys sent ahead of it, so a copy may bring the text
# of the copy before; a few megabytes take a while to pass, hence the long waits.
preview_covers_all() {
    local preview
    preview=$(copied_text "$pane_at" 30) || return 1
    preview_ends=$(printf '%s' "$preview" | tail -n 3 | tr '\n' '|')
    [ "${preview%%$'\n'*}" = 'Trip_000000.JPG <- IMG_000001.JPG' ] &&
        [ "$preview_ends" = "|0 file(s) renamed.|$file_count next new value." ]
}
xvfb_session_wait_until 60 preview_covers_all || fail "the preview does not cover $file_count files: $preview_ends"
log "ok: the preview names all $file_count files of the folder, from IMG_000001.JPG"

# A copy answered with the base name shows that the window has handled everything before it, so the time
# below is Apply's alone.
base_name_copied() {
    [ "$(copied_text "$basename_at")" = 'Trip' ]
}
xvfb_session_wait_until 60 base_name_copied || fail "the base name cannot be copied back"
clicked=$(xvfb_session_now_ns)
xdotool key alt+y
xvfb_session_wait_until 20 progress_window || fail "no progress window came up during Apply"
shown=$(xvfb_session_now_ns)
dialog=$(progress_window)
log "ok: the progress window came up $(((shown - clicked) / 1000000)) ms after Alt+Y"
import -window "$dialog" "$output/progress.png" 2>/dev/null || true
xdotool windowactivate --sync "$dialog" 2>/dev/null || true
xdotool key Escape
escaped=$(xvfb_session_now_ns)
xvfb_session_wait_until 20 no_progress_window || fail "the progress window stayed after Esc"
log "ok: the progress window went $((($(xvfb_session_now_ns) - escaped) / 1000000)) ms after Esc"

# Idle again: the pane holds the report of the files handled, numbered from 0, so the next value is their
# count. Until the window has copied the new report, the clipboard may still hold the preview.
report_tail() {
    summary=$(pane_tail 2 | tr '\n' '|')
    [[ "$summary" =~ ^([0-9]+)\ file\(s\)\ renamed\.\|([0-9]+)\ next\ new\ value\.$ ]] &&
        [ "${BASH_REMATCH[1]}" = "${BASH_REMATCH[2]}" ]
}
xvfb_session_wait_until 20 report_tail || fail "the pane ends with '$summary'"
renamed=${BASH_REMATCH[1]}
if [ "$renamed" -eq 0 ] || [ "$renamed" -ge "$file_count" ]; then
    fail "Esc did not stop the run part-way ($renamed renamed)"
fi
log "ok: the report says $renamed of $file_count files were renamed, next value $renamed"

# Every inode once, under its new name when it was among the first $renamed files, else under its old one.
after="$root/after.txt"
find "$folder" -mindepth 1 -maxdepth 1 -printf '%i %f\n' | sort >"$after"
[ "$(wc -l <"$after")" -eq "$file_count" ] || fail "the folder holds $(wc -l <"$after") entries, not $file_count"
wrong=$(join "$before" "$after" | awk -v renamed="$renamed" '
    { n = substr($2, 5, 6) + 0
      if ($3 == $2) { if (n <= renamed) bad++ }
      else if ($3 == sprintf("Trip_%06d.JPG", n - 1)) { if (n > renamed) bad++ }
      else bad++
      seen++ }
    END { print bad + 0 + ('"$file_count"' - seen) }')
[ "$wrong" -eq 0 ] || fail "$wrong files are missing or not where the report puts them"
log "ok: all $file_count files are there once; the first $renamed under their new names, the rest untouched"

xdotool key alt+F4
expect_clean_exit "Alt+F4"
log "PASS: cancel end-to-end test"
