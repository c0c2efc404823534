#!/usr/bin/env bash
# Undoes an Apply as a person would: walks the folder tree to a folder of files, selects some, previews, applies,
# then clicks into the result pane and presses Ctrl+Z, and checks that the folder is back as it was, byte for byte:
# the same names, each on the same file (inode) with the same content. One new name is taken already: the
# preview marks it as the Apply then refuses it, line for line. The window after Preview and after Apply is kept
# side by side in one screenshot, with a screenshot of the undo's lines in the pane. Then Alt+Y from the base name
# field and Ctrl+Z there: the Apply is undone and the field keeps its text.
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
printf 'taken' >"$folder/Trip_001.JPG"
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

filter_by 'a*'
xdotool key alt+a
expect_copied "$basename_at" "$folder_name" "the base name"
name_trip_with_three_digits
refused_line='Trip_001.JPG <- a2.JPG  (not renamed: File exists)'
lines="Trip_000.jpg <- a1.jpg
$refused_line
Trip_002.JPG <- a3.JPG
"
expect_copied "$pane_at" "$(printf '%s\n0 file(s) renamed.\n3 next new value.' "$lines")" "the preview"
log "ok: the preview names a1.jpg, a2.JPG and a3.JPG and nothing else, and foresees: $refused_line"
# A click in the pane ends the selection that copying it made, so that the screenshot shows its marks.
click_at "$pane_at"
xvfb_session_wait_until 5 window_painted "$window" || fail "the window was not painted after the preview"
import -window "$window" "$output/undo-preview.png"
xdotool key alt+y

renamed() {
    [ "$(names_in "$folder")" = "Trip_000.jpg Trip_001.JPG Trip_002.JPG a2.JPG b1.png " ]
}
xvfb_session_wait_until 20 renamed || fail "the files were not renamed; the folder holds: $(names_in "$folder")"
[ "$(cat -- "$folder/Trip_001.JPG")" = taken ] || fail "Trip_001.JPG, a name already taken, was replaced"
log "ok: a1.jpg and a3.JPG are renamed; a2.JPG, whose new name was taken, is not"
expect_copied "$pane_at" "$(printf '%s\n2 file(s) renamed.\n3 next new value.' "$lines")" "the Apply's report"
log "ok: the Apply's lines are the preview's, line for line, the refusal with them"
click_at "$pane_at"
xvfb_session_wait_until 5 window_painted "$window" || fail "the window was not painted after the Apply"
import -window "$window" "$output/undo-apply.png"
convert "$output/undo-preview.png" "$output/undo-apply.png" +append "$output/preview-and-apply.png"
log "ok: the window after Preview and after Apply, side by side: $output/preview-and-apply.png"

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
    "$(printf 'a3.JPG <- Trip_002.JPG\na1.jpg <- Trip_000.jpg\n\n2 file(s) renamed back.')" \
    "the undo's report"
log "ok: the pane lists the two files renamed back, newest first"

xvfb_session_wait_until 5 window_painted "$window" || fail "the window was not painted after the undo"
import -window "$window" "$output/undo.png"
log "ok: screenshot saved to $output/undo.png"

# Typed into a field, Apply pressed by Alt+Y keeps the focus there; Ctrl+Z right after it undoes the Apply, not
# the typing, and the field keeps its text.
click_at "$basename_at"
type_over 'Trip'
xdotool key alt+a alt+y
xvfb_session_wait_until 20 renamed || fail "Alt+Y from the base name renamed nothing; the folder holds: $(names_in "$folder")"
xdotool key ctrl+z
xvfb_session_wait_until 20 restored ||
    fail "Ctrl+Z in the base name after Alt+Y did not undo the Apply; the folder holds: $(names_in "$folder")"
import -window "$window" "$output/undo-from-field.png"
expect_copied "$basename_at" "Trip" "the base name after Ctrl+Z"
log "ok: Alt+Y from the base name, then Ctrl+Z there: the files have their names back, the field still reads Trip"

xdotool key alt+F4
expect_clean_exit "Alt+F4"
log "PASS: undo end-to-end test"
