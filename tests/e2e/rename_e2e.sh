#!/usr/bin/env bash
# Does the program's whole job as a person would, with keyboard and mouse only: walks the folder tree to a
# folder of files, through a folder whose name holds "-" (typed into the tree's search like any other
# character), types a filter, selects the files, sets the base name, append string and digits, previews,
# presses Apply, and checks the names on disk. A screenshot of the window with the report in its pane is kept.
#
# It renames nothing outside its own folder: the program runs as an unprivileged user that owns only that
# folder, and before Apply the script reads back, through the clipboard, that the base name is the folder's
# name (the list shows the folder selected in the tree, whose name the base name takes) and that the preview
# names exactly the intended files. Run as another user than root, it is skipped.
#
# Usage: rename_e2e.sh TALLYWISE_BINARY OUTPUT_FOLDER
set -euo pipefail

# shellcheck source=tests/e2e/window_input.sh
. "$(dirname -- "$0")/window_input.sh"
read_arguments "$@"
require_unprivileged_program

# The folder to work in: its path is walked in the tree one component at a time. Its own name is unique to this
# run, so a base name that reads it shows that the walk ended here and nowhere else.
start_in_private_folder tallywise-rename
folder_name="Shots.$run_id"
folder="$root/2026-07-Trip/$folder_name"
mkdir -p -- "$folder"
printf 'first' >"$folder/a1.jpg"
printf 'second' >"$folder/a2.JPG"
printf 'png' >"$folder/b1.png"
printf 'notes' >"$folder/notes.txt"
hand_over "$folder"

start_window
walk_to_folder "$folder"

filter_by '*.JPG'
xdotool key alt+a
# The base name is still the walked folder's name, so the list shows that folder with the files selected.
expect_copied "$basename_at" "$folder_name" "the base name"
log "ok: the base name reads '$folder_name', the folder's name"
name_trip_with_three_digits
expect_copied "$pane_at" "$(printf 'Trip_000.jpg <- a1.jpg\nTrip_001.JPG <- a2.JPG\n\n0 file(s) renamed.\n2 next new value.')" \
    "the preview"
log "ok: the preview names a1.jpg and a2.JPG and nothing else"
xdotool key alt+y

renamed() {
    [ -f "$folder/Trip_000.jpg" ] && [ -f "$folder/Trip_001.JPG" ]
}
xvfb_session_wait_until 20 renamed || fail "the files were not renamed; the folder holds: $(names_in "$folder")"
[ "$(cat -- "$folder/Trip_000.jpg")" = first ] || fail "Trip_000.jpg is not the former a1.jpg"
[ "$(cat -- "$folder/Trip_001.JPG")" = second ] || fail "Trip_001.JPG is not the former a2.JPG"
actual=$(names_in "$folder")
[ "$actual" = "Trip_000.jpg Trip_001.JPG b1.png notes.txt " ] || fail "the folder holds $actual"
log "ok: a1.jpg and a2.JPG are now Trip_000.jpg and Trip_001.JPG; the others are untouched"

# The pane shows the report once the window is idle again.
xvfb_session_wait_until 5 window_painted "$window" || fail "the window was not painted after Apply"
import -window "$window" "$output/rename.png"
log "ok: screenshot saved to $output/rename.png"

xdotool key alt+F4
expect_clean_exit "Alt+F4"
log "PASS: rename end-to-end test"
