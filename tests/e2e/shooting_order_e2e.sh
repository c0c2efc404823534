#!/usr/bin/env bash
# A photographer's job done in the window alone: JPEGs from two cameras whose shots interleave in time, one camera
# set to Crete's time and recording its zone (OffsetTimeOriginal), the other to UTC; a raw beside its JPEG and two
# XMP sidecars (one of each convention); the files' modification times against the shooting order, as a copy off
# the cards leaves them. Made by ImageMagick and dated by exiftool here. Numbered "Crete 2026 001.jpg" and on in the
# order the shots were taken. Keys only: the list ordered by date taken (Alt+O, End, Up), Select All, the companions
# box (Alt+M), the base name, start number and digits, Change extensions to "jpg", Preview, Apply; then each file's
# content is checked under its new name, and Ctrl+Z brings every name back. Screenshots: the list ordered by date
# taken with the dates' origins, the Preview, and the window after Apply with the folder as it is then.
#
# The program runs as an unprivileged user that owns only the run's folder, in UTC. Run as another user than root,
# it is skipped.
#
# Usage: shooting_order_e2e.sh TALLYWISE_BINARY OUTPUT_FOLDER
set -euo pipefail

# shellcheck source=tests/e2e/window_input.sh
. "$(dirname -- "$0")/window_input.sh"
read_arguments "$@"
require_unprivileged_program
# A date that records no zone is read in the computer's.
export TZ=UTC

start_in_private_folder tallywise-shots
folder="$root/Crete.$run_id"
mkdir -- "$folder"
convert -size 32x24 xc:tomato "$folder/frame.jpg"
arguments="$folder/exiftool.args"
# shot NAME DATE [OFFSET]: a photo taken at DATE (EXIF's form), in the zone OFFSET where the camera records one;
# each one copied off the card a minute before the one shot before it.
shot() {
    cp -- "$folder/frame.jpg" "$folder/$1"
    printf -- '-q\n-overwrite_original\n-DateTimeOriginal=%s\n' "$2" >>"$arguments"
    [ -z "${3:-}" ] || printf -- '-OffsetTimeOriginal=%s\n' "$3" >>"$arguments"
    printf -- '%s\n-execute\n' "$folder/$1" >>"$arguments"
}
shot DSC00001.JPG '2026:05:01 13:00:00' +03:00
shot IMG_0001.JPG '2026:05:01 10:01:00'
shot IMG_0002.JPG '2026:05:01 10:02:00'
shot DSC00002.JPG '2026:05:01 13:03:00' +03:00
shot IMG_0003.JPG '2026:05:01 10:04:00'
shot DSC00003.JPG '2026:05:01 13:05:00' +03:00
shot img10.jpg '2026:05:01 10:06:00'
shot img2.jpg '2026:05:01 10:07:00'
# The raw of IMG_0003, a TIFF as Canon's raws are, dated as its JPEG.
convert -size 8x8 xc:red "tiff:$folder/IMG_0003.CR2"
printf -- '-q\n-overwrite_original\n-DateTimeOriginal=2026:05:01 10:04:00\n%s\n-execute\n' \
    "$folder/IMG_0003.CR2" >>"$arguments"
# The sidecars: exiftool's copy of a photo's metadata by its stem, and an editor's rating by the whole name.
printf -- '-q\n-o\n%s\n%s\n-execute\n' "$folder/DSC00002.xmp" "$folder/DSC00002.JPG" >>"$arguments"
exiftool -@ "$arguments"
rm -- "$arguments" "$folder/frame.jpg"
printf '%s' '<?xpacket begin=""?><x:xmpmeta xmlns:x="adobe:ns:meta/"><rdf:RDF
 xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#"><rdf:Description xmlns:xmp="http://ns.adobe.com/xap/1.0/"
 xmp:Rating="5"/></rdf:RDF></x:xmpmeta><?xpacket end="w"?>' >"$folder/IMG_0003.JPG.xmp"
minute=0
for name in img2.jpg img10.jpg DSC00003.JPG IMG_0003.CR2 IMG_0003.JPG DSC00002.JPG IMG_0002.JPG IMG_0001.JPG \
    DSC00001.JPG DSC00002.xmp IMG_0003.JPG.xmp; do
    touch -d "2026-06-01 09:$((10 + minute)):00" -- "$folder/$name"
    minute=$((minute + 1))
done
copy=$(mktemp -d "${TMPDIR:-/tmp}/tallywise-shots-copy.XXXXXX")
xvfb_session_track_dir "$copy"
cp -a -- "$folder/." "$copy/"
hand_over "$folder"

start_window
walk_to_folder "$folder"
# Folded, the folder region leaves the list the room its dates take.
xdotool key F9
xdotool key alt+o End Up
xdotool key alt+a alt+m
xvfb_session_wait_until 5 window_painted "$window" || fail "the window was not painted after the order"
import -window "$window" "$output/shooting-order-list.png"
log "ok: the list ordered by date taken: $output/shooting-order-list.png"
# Unfolded again, the options stand where the clicks below find them.
xdotool key F9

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
while IFS='|' read -r new old; do
    cmp -s -- "$copy/$old" "$folder/$new" || fail "$new does not hold what $old held"
done <<'LIST'
Crete 2026 001.jpg|DSC00001.JPG
Crete 2026 002.jpg|IMG_0001.JPG
Crete 2026 003.jpg|IMG_0002.JPG
Crete 2026 004.jpg|DSC00002.JPG
Crete 2026 004.xmp|DSC00002.xmp
Crete 2026 005.CR2|IMG_0003.CR2
Crete 2026 005.jpg|IMG_0003.JPG
Crete 2026 005.jpg.xmp|IMG_0003.JPG.xmp
Crete 2026 006.jpg|DSC00003.JPG
Crete 2026 007.jpg|img10.jpg
Crete 2026 008.jpg|img2.jpg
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
