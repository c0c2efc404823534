#!/usr/bin/env bash
# A photographer's job done in the window alone: a photo set from two cameras whose shots interleave in time, a raw
# beside its JPEG and two XMP sidecars (one of each convention), numbered "Crete 2026 001.jpg" and on in the order
# the shots were taken. Keys only: the list ordered by date modified (Alt+O, End), Select All, the companions box
# (Alt+M), the base name, start number and digits, Change extensions to "jpg", Preview, Apply; then each file's
# content is checked under its new name, and Ctrl+Z brings every name back. Screenshots: the list ordered by date
# with the dates' origins, the Preview, and the window after Apply with the folder as it is then.
#
# The program runs as an unprivileged user that owns only the run's folder. Run as another user than root, it is
# skipped.
#
# Usage: shooting_order_e2e.sh TALLYWISE_BINARY OUTPUT_FOLDER
set -euo pipefail

# shellcheck source=tests/e2e/window_input.sh
. "$(dirname -- "$0")/window_input.sh"
read_arguments "$@"
require_unprivileged_program

start_in_private_folder tallywise-shots
folder="$root/Crete.$run_id"
mkdir -- "$folder"
# shot NAME MINUTE CONTENT: a file taken at MINUTE past ten on the first of May.
shot() {
    printf '%s' "$3" >"$folder/$1"
    touch -d "2026-05-01 10:$2:00" -- "$folder/$1"
}
shot DSC00001.JPG 00 'minute 0'
shot IMG_0001.JPG 01 'minute 1'
shot IMG_0002.JPG 02 'minute 2'
shot DSC00002.JPG 03 'minute 3'
shot IMG_0003.JPG 04 'minute 4'
shot IMG_0003.CR2 04 'raw of minute 4'
shot DSC00003.JPG 05 'minute 5'
shot img10.jpg 06 'minute 6'
shot img2.jpg 07 'minute 7'
# The sidecars were written when the shots were edited, long after.
shot DSC00002.xmp 50 'sidecar of minute 3'
shot IMG_0003.JPG.xmp 55 'sidecar of minute 4'
copy=$(mktemp -d "${TMPDIR:-/tmp}/tallywise-shots-copy.XXXXXX")
xvfb_session_track_dir "$copy"
cp -a -- "$folder/." "$copy/"
hand_over "$folder"

start_window
walk_to_folder "$folder"
# Folded, the folder region leaves the list the room its dates take.
xdotool key F9
xdotool key alt+o End
xdotool key alt+a
xvfb_session_wait_until 5 window_painted "$window" || fail "the window was not painted after the order"
import -window "$window" "$output/shooting-order-list.png"
log "ok: the list ordered by date modified: $output/shooting-order-list.png"

xdotool key alt+m
click_at "$basename_at"
type_over 'Crete 2026'
click_at "$((options_left + 8 + 50)) 190"
type_over 1
click_at "$digits_at"
type_over 3
xdotool key alt+c alt+x
type_over jpg
xdotool key alt+p
expected_preview="Crete 2026 001.jpg <- DSC00001.JPG
Crete 2026 002.jpg <- IMG_0001.JPG
Crete 2026 003.jpg <- IMG_0002.JPG
Crete 2026 004.jpg <- DSC00002.JPG
Crete 2026 004.xmp <- DSC00002.xmp
Crete 2026 005.CR2 <- IMG_0003.CR2
Crete 2026 005.jpg <- IMG_0003.JPG
Crete 2026 005.jpg.xmp <- IMG_0003.JPG.xmp
Crete 2026 006.jpg <- DSC00003.JPG
Crete 2026 007.jpg <- img10.jpg
Crete 2026 008.jpg <- img2.jpg

0 file(s) renamed.
9 next new value."
expect_copied "$pane_at" "$expected_preview" "the preview"
log "ok: the preview numbers the shots in the order they were taken, companions under their photo's number"
click_at "$pane_at"
xvfb_session_wait_until 5 window_painted "$window" || fail "the window was not painted after the preview"
import -window "$window" "$output/shooting-order-preview.png"

xdotool key alt+y
renamed() {
    [ -f "$folder/Crete 2026 008.jpg" ] && [ -f "$folder/Crete 2026 005.jpg.xmp" ]
}
xvfb_session_wait_until 20 renamed || fail "the files were not renamed; the folder holds: $(names_in "$folder")"
while IFS='|' read -r name content; do
    [ "$(cat -- "$folder/$name")" = "$content" ] || fail "$name holds '$(cat -- "$folder/$name")', not '$content'"
done <<'LIST'
Crete 2026 001.jpg|minute 0
Crete 2026 002.jpg|minute 1
Crete 2026 003.jpg|minute 2
Crete 2026 004.jpg|minute 3
Crete 2026 004.xmp|sidecar of minute 3
Crete 2026 005.CR2|raw of minute 4
Crete 2026 005.jpg|minute 4
Crete 2026 005.jpg.xmp|sidecar of minute 4
Crete 2026 006.jpg|minute 5
Crete 2026 007.jpg|minute 6
Crete 2026 008.jpg|minute 7
LIST
[ "$(find "$folder" -mindepth 1 | wc -l)" = 11 ] || fail "the folder holds $(names_in "$folder")"
log "ok: every file's content is under the number of its shot"
click_at "$pane_at"
xvfb_session_wait_until 5 window_painted "$window" || fail "the window was not painted after Apply"
import -window "$window" "$output/shooting-order-apply.png"
log "ok: the window after Apply: $output/shooting-order-apply.png"

xdotool key ctrl+z
restored() {
    diff -r --no-dereference -- "$copy" "$folder" >/dev/null 2>&1
}
xvfb_session_wait_until 20 restored || fail "the folder was not restored; it holds: $(names_in "$folder")"
log "ok: Ctrl+Z gave all eleven files their old names back"

xdotool key alt+F4
expect_clean_exit "Alt+F4"
log "PASS: shooting order end-to-end test"
