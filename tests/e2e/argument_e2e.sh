#!/usr/bin/env bash
# The program started as a file manager starts it, with files of a folder as its arguments: the window opens on
# that folder with those files selected, and Preview and Apply rename exactly them. Before Apply the script reads
# back, through the clipboard, that the base name is the folder's name and that the preview names exactly the
# two files. A screenshot of the window at start is kept. Started again with files named as Qt's options,
# "-platform" and "-reverse", and a path whose ".." follows a symbolic link given as arguments, the window comes
# up on their folder, laid out from left to right, with the files selected that the system finds at those paths.
# Started again on a folder its user cannot read, it brings up the error box and then starts as usual.
#
# The program runs as an unprivileged user that owns only the script's folder. Run as another user than root, the
# script is skipped.
#
# Usage: argument_e2e.sh TALLYWISE_BINARY OUTPUT_FOLDER
set -euo pipefail

# shellcheck source=tests/e2e/window_input.sh
. "$(dirname -- "$0")/window_input.sh"
read_arguments "$@"
require_unprivileged_program

start_in_private_folder tallywise_argument
folder_name="Shots.$run_id"
folder="$root/$folder_name"
mkdir -- "$folder"
printf 'first' >"$folder/a1.jpg"
printf 'second' >"$folder/a2.jpg"
printf 'third' >"$folder/a3.jpg"
hand_over "$folder"

program_arguments=("$folder/a3.jpg" "$folder/a1.jpg")
start_window
expect_copied "$basename_at" "$folder_name" "the base name"
log "ok: the window opened on $folder_name; the base name reads its name"
import -window "$window" "$output/argument-start.png"
log "ok: screenshot of the window at start: $output/argument-start.png"

click_at "$basename_at"
name_trip_with_three_digits
expect_copied "$pane_at" "$(printf 'Trip_000.jpg <- a1.jpg\nTrip_001.jpg <- a3.jpg\n\n0 file(s) renamed.\n2 next new value.')" \
    "the preview"
log "ok: the preview names a1.jpg and a3.jpg, the files given, and nothing else"
xdotool key alt+y

renamed() {
    [ -f "$folder/Trip_000.jpg" ] && [ -f "$folder/Trip_001.jpg" ]
}
xvfb_session_wait_until 20 renamed || fail "the files were not renamed; the folder holds: $(names_in "$folder")"
[ "$(cat -- "$folder/Trip_000.jpg")" = first ] || fail "Trip_000.jpg is not the former a1.jpg"
[ "$(cat -- "$folder/Trip_001.jpg")" = third ] || fail "Trip_001.jpg is not the former a3.jpg"
[ "$(names_in "$folder")" = "Trip_000.jpg Trip_001.jpg a2.jpg " ] || fail "the folder holds $(names_in "$folder")"
log "ok: a1.jpg and a3.jpg are Trip_000.jpg and Trip_001.jpg; a2.jpg, not given, is as it was"

xdotool key alt+F4
expect_clean_exit "Alt+F4"

# Every argument is a path: files named as Qt's options are opened, and Qt takes none of them, so the window comes
# up, and not mirrored as "-reverse" would have it: the base name field is where a left-to-right layout puts it.
# A ".." after a symbolic link climbs from where the link leads, as the system takes it: Links/lnk leads to
# Dashes/Inner, so ../Links/lnk/../x.jpg is the x.jpg of Dashes, not the one beside the link.
dashes_name="Dashes.$run_id"
dashes="$root/$dashes_name"
mkdir -- "$dashes" "$dashes/Inner" "$root/Links"
printf 'platform' >"$dashes/-platform"
printf 'reverse' >"$dashes/-reverse"
printf 'other' >"$dashes/other.jpg"
printf 'found' >"$dashes/x.jpg"
printf 'beside the link' >"$root/Links/x.jpg"
ln -s -- "$dashes/Inner" "$root/Links/lnk"
hand_over "$dashes"
program_arguments=(-platform -reverse ../Links/lnk/../x.jpg)
start_window_in "$dashes"
expect_copied "$basename_at" "$dashes_name" "the base name"
click_at "$basename_at"
name_trip_with_three_digits
expect_copied "$pane_at" \
    "$(printf 'Trip_000 <- -platform\nTrip_001 <- -reverse\nTrip_002.jpg <- x.jpg\n\n0 file(s) renamed.\n3 next new value.')" \
    "the preview"
log "ok: tallywise ${program_arguments[*]} opened on $dashes_name, not mirrored, with -platform, -reverse and its x.jpg selected"
xdotool key alt+F4
expect_clean_exit "Alt+F4"

# A folder its user cannot read: the error box names it, and the window then starts as usual, on the root.
locked="$root/Locked.$run_id"
mkdir -m 000 -- "$locked"
hand_to_program_user "$locked"
chmod 000 -- "$locked"
program_arguments=("$locked")
start_window
error_box() {
    xdotool search --onlyvisible --name "$error_box_title" >/dev/null 2>&1
}
xvfb_session_wait_until 10 error_box || fail "no error box came up for the unreadable folder"
box=$(xdotool search --onlyvisible --name "$error_box_title" | head -n 1)
xdotool windowactivate --sync "$box" key Return
xvfb_session_wait_until 10 eval '! error_box' || fail "the error box stayed after Enter"
expect_copied "$basename_at" '' "the base name after the error box"
log "ok: an unreadable folder given at start brought up the error box; the window then started as usual"
xdotool windowactivate --sync "$window" key alt+F4
expect_clean_exit "Alt+F4"
log "PASS: argument end-to-end test"
