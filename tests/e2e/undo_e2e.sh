#!/usr/bin/env bash
# Undoes an Apply as a person would: walks the folder tree to a folder of files, selects some, previews, applies,
# then clicks into the result pane and presses Ctrl+Z, and checks that the folder is back as it was, byte for byte:
# the same names, each on the same file (inode) with the same content. A screenshot of the window with the undo's
# lines in its pane is kept.
#
# It renames nothing outside its own folder: the program runs as an unprivileged user that owns only that folder,
# and before Apply the script reads back, through the clipboard, that the base name is the folder's name and that
# the preview names exactly the intended files. Run as another user than root, it is skipped.
#
# Usage: undo_e2e.sh TALLYWISE_BINARY OUTPUT_FOLDER
set -euo pipefail

# shellcheck source=tests/e2e/window_input.sh
. "$(dirname -- "$0")/window_input.sh"
read_arguments "$@"
require_unprivileged_program

start_in_private_folder tallywise-undo
folder_name="Undo.$run_id"
folder="$root/$folder_name"
mkdir -- "$folder"
printf 'first' >"$folder/a1.jpg"
printf 'second' >"$folder/a2.JPG"
printf 'third\n' >"$folder/a3.JPG"
printf 'png' >"$folder/b1.png"
hand_over "$folder"

# listing FOLDER: each entry's inode, size and name, in byte order of the names.
listing() {
    (cd -- "$1" && stat -c '%i %s %n' -- * | LC_ALL=C sort -k3)
}
# The folder as it was, kept where the program's user cannot reach, to compare the contents with.
copy=$(mktemp -d "${TMPDIR:-/tmp}/tallywise-undo-copy.XXXXXX")
xvfb_session_track_dir "$copy"
cp -a -- "$folder/." "$copy/"
before=$(listing "$folder")

start_window
walk_to_folder "$folder"

filter_by '*.JPG'
xdotool key alt+a
expect_copied "$basename_at" "$folder_name" "the base name"
name_trip_with_three_digits
expect_copied "$pane_at" \
    "$(printf 'Trip_000.jpg <- a1.jpg\nTrip_001.JPG <- a2.JPG\nTrip_002.JPG <- a3.JPG\n\n0 file(s) renamed.\n3 next new value.')" \
    "the preview"
log "ok: the preview names a1.jpg, a2.JPG and a3.JPG and nothing else"
xdotool key alt+y

renamed() {
    [ "$(names_in "$folder")" = "Trip_000.jpg Trip_001.JPG Trip_002.JPG b1.png " ]
}
xvfb_session_wait_until 20 renamed || fail "the files were not renamed; the folder holds: $(names_in "$folder")"
log "ok: the three files are renamed"

# The pane is no text field: Ctrl+Z there undoes the Apply.
click_at "$pane_at"
xdotool key ctrl+z
restored() {
    [ "$(listing "$folder")" = "$before" ]
}
xvfb_session_wait_until 20 restored ||
    fail "the folder was not restored; it holds: $(listing "$folder"), before: $before"
diff -r --no-dereference -- "$copy" "$folder" || fail "the folder's contents differ from before the Apply"
log "ok: Ctrl+Z gave every file its old name back, the same file with the same bytes"
expect_copied "$pane_at" \
    "$(printf 'a3.JPG <- Trip_002.JPG\na2.JPG <- Trip_001.JPG\na1.jpg <- Trip_000.jpg\n\n3 file(s) renamed back.')" \
    "the undo's report"
log "ok: the pane lists the three files renamed back, newest first"

xvfb_session_wait_until 5 window_painted "$window" || fail "the window was not painted after the undo"
import -window "$window" "$output/undo.png"
log "ok: screenshot saved to $output/undo.png"

xdotool key alt+F4
expect_clean_exit "Alt+F4"
log "PASS: undo end-to-end test"
