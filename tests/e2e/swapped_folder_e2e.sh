#!/usr/bin/env bash
# The folder the user listed, and no other: another user who owns the folder above the listed one (here the
# script, as root) replaces it by a link to a folder of the same names that the program's user may change too.
# Between the listing and Apply, Apply must rename nothing in either folder and say why in the error box; between
# an Apply and its undo, Ctrl+Z must rename nothing in either; once the folder is back, Ctrl+Z renames the files
# back where they are.
#
# The program runs as an unprivileged user that owns only the script's folders. Run as another user than root,
# the script is skipped.
#
# Usage: swapped_folder_e2e.sh TALLYWISE_BINARY OUTPUT_FOLDER
set -euo pipefail

# shellcheck source=tests/e2e/window_input.sh
. "$(dirname -- "$0")/window_input.sh"
read_arguments "$@"
require_unprivileged_program

start_in_private_folder tallywise-swapped
folder_name="Shots.$run_id"
folder="$root/$folder_name"
other="$root/other"
mkdir -p -- "$folder" "$other"
printf 'listed' >"$folder/a1.jpg"
printf 'other' >"$other/a1.jpg"
hand_over "$folder"
hand_over "$other"

error_box() {
    xdotool search --onlyvisible --name "$error_box_title" >/dev/null 2>&1
}

# Copies the error box's text and tells whether it says the folder moved; the copy may bring older text at first.
box_says_folder_moved() {
    xdotool windowactivate --sync "$box" key ctrl+c
    case $(timeout 2 xclip -selection clipboard -o 2>/dev/null) in
    *"The folder was moved or replaced since it was listed; nothing was renamed"*) return 0 ;;
    esac
    return 1
}

# expect_error_box WHAT: waits for the error box, checks it tells that the folder moved, and closes it.
expect_error_box() {
    xvfb_session_wait_until 10 error_box || fail "no error box came up for $1"
    box=$(xdotool search --onlyvisible --name "$error_box_title" | head -n 1)
    xvfb_session_wait_until 5 box_says_folder_moved ||
        fail "the error box for $1 reads: $(timeout 2 xclip -selection clipboard -o 2>/dev/null)"
    xdotool windowactivate --sync "$box" key Return
    xvfb_session_wait_until 10 eval '! error_box' || fail "the error box stayed after Enter"
    log "ok: $1 brought up the error box that says the folder was moved or replaced"
}

# swap_in_the_other / put_back: the listed folder goes aside and a link to the other takes its path, or back.
swap_in_the_other() {
    mv -- "$folder" "$root/aside"
    ln -s -- "$other" "$folder"
}
put_back() {
    rm -- "$folder"
    mv -- "$root/aside" "$folder"
}

program_arguments=("$folder")
start_window
expect_copied "$basename_at" "$folder_name" "the base name"
click_at "$basename_at"
name_trip_with_three_digits
xdotool key alt+a

swap_in_the_other
xdotool key alt+y
expect_error_box "an Apply after the folder was replaced"
[ "$(names_in "$other")" = "a1.jpg " ] || fail "the other folder holds $(names_in "$other")"
[ "$(cat -- "$other/a1.jpg")" = other ] || fail "the other folder's a1.jpg changed"
[ "$(names_in "$root/aside")" = "a1.jpg " ] || fail "the listed folder holds $(names_in "$root/aside")"
log "ok: nothing was renamed in the folder listed nor in the one that took its path"

put_back
xdotool windowactivate --sync "$window" key alt+y
renamed() {
    [ "$(names_in "$folder")" = "Trip_000.jpg " ]
}
xvfb_session_wait_until 20 renamed || fail "the Apply renamed nothing; the folder holds: $(names_in "$folder")"
log "ok: with the folder back, Apply renamed a1.jpg to Trip_000.jpg"

mv -- "$other/a1.jpg" "$other/Trip_000.jpg"
swap_in_the_other
# The pane is no text field: Ctrl+Z there undoes the Apply.
click_at "$pane_at"
xdotool key ctrl+z
expect_error_box "an undo after the folder was replaced"
[ "$(names_in "$other")" = "Trip_000.jpg " ] || fail "the undo renamed in the other folder: $(names_in "$other")"
[ "$(names_in "$root/aside")" = "Trip_000.jpg " ] || fail "the undo renamed in the listed folder: $(names_in "$root/aside")"
log "ok: the undo renamed nothing while the folder's path led elsewhere"

put_back
xdotool windowactivate --sync "$window"
click_at "$pane_at"
xdotool key ctrl+z
back() {
    [ "$(names_in "$folder")" = "a1.jpg " ]
}
xvfb_session_wait_until 20 back || fail "the undo did not rename back; the folder holds: $(names_in "$folder")"
[ "$(cat -- "$folder/a1.jpg")" = listed ] || fail "a1.jpg is not the listed folder's file"
[ "$(cat -- "$other/Trip_000.jpg")" = other ] || fail "the other folder's file changed"
log "ok: with the folder back, Ctrl+Z renamed Trip_000.jpg back to a1.jpg, and only there"

xdotool key alt+F4
expect_clean_exit "Alt+F4"
log "PASS: swapped folder end-to-end test"
