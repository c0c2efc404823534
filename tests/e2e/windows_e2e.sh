#!/usr/bin/env bash
# Tallywise.exe under Wine, driven as a person would with the keyboard in a private X server: it starts on
# drive C:, the drive selector is turned to Z: (Wine's view of the Linux root), the tree walked down to a
# folder made for the run, a filter typed, all files selected, the base name, append string and digits set,
# previewed and applied. Then on disk: the files renamed in list order, the name that was already taken kept
# as it was, and in the pane the line of the file that was not renamed; Ctrl+Z in the pane gives the renamed
# files their old names back. A folder that cannot be read brings up
# an error box; Apply on a big folder shows the progress window, stopped with Esc; Alt+F4 ends the program
# with 0; started again with a folder as its argument, as Explorer's folder menu starts it, and a file of it
# named as Qt's option "-reverse", it opens there, not mirrored, with that file selected; started on a folder of
# photos dated by exiftool, ordered by date taken, it previews them numbered as they were shot. In a
# folder of names that no ANSI code page holds beside their look-alikes (a.jpg and α.jpg, abc.jpg and
# ａｂｃ.jpg, ...), each is listed as its own and Apply renames exactly the files chosen. Screenshots of the window
# at start, after Preview, after the undo, of the names folder, of the progress window and of the error box are kept.
#
# It renames nothing outside its own folder: Wine runs as an unprivileged user that owns only that folder and
# a Wine prefix of its own, and before Apply the script reads back, through the clipboard, that the base name
# is the run folder's name (the list shows the folder selected in the tree, whose name the base name takes)
# and that the preview names exactly the intended files. Run as another user than root, it is skipped.
#
# Usage: windows_e2e.sh TALLYWISE_EXE OUTPUT_FOLDER
set -euo pipefail

# shellcheck source=tests/e2e/window_input.sh
. "$(dirname -- "$0")/window_input.sh"
# shellcheck source=scripts/wine_prefix.sh
. "$(dirname -- "$0")/../../scripts/wine_prefix.sh"
read_arguments "$@"
require_unprivileged_program
command -v wine >/dev/null 2>&1 || { log "SKIP: Wine is not installed"; exit 77; }
# The prefix is of the program's Windows: 32-bit for the i686 program, 64-bit for x86_64.
wine_prefix_arch "$(wine_arch_of "$program")"

# An error box and the progress window bear the program file's name.
readonly windows_box_title='^Tallywise$'
# Enough files that Apply takes long enough for its progress window to show.
readonly big_file_count=100000

# start_wine: a Wine prefix of the program's user with a copy of Tallywise.exe and its about page, then the
# program started in it from the prefix's drive C:, so that C: is the drive it starts on; sets program_pid,
# program_log and wine_home.
start_wine() {
    make_wine_prefix
    run_program
}

# run_program: starts Tallywise.exe in the prefix from its drive C:; sets program_pid and program_log.
run_program() {
    run_program_in "$wine_home/prefix/drive_c"
}

# run_program_in FOLDER [ARGUMENT...]: starts Tallywise.exe in the prefix from the Linux folder FOLDER, which Wine
# takes as the working folder on the drive that shows it, with the arguments given, as Explorer's folder menu
# does; sets program_pid and program_log.
run_program_in() {
    local folder=$1
    shift
    program_log="$wine_home/program.log"
    (cd -- "$folder" && exec "${as_wine_user[@]}" wine "$wine_home/bin/Tallywise.exe" "$@") \
        >"$program_log" 2>&1 &
    program_pid=$!
    xvfb_session_track_pid "$program_pid"
}

# make_wine_prefix: the prefix and the program's copy; sets wine_home and as_wine_user.
make_wine_prefix() {
    wine_home=$(mktemp -d "${TMPDIR:-/tmp}/tallywise-wine-e2e.XXXXXX")
    xvfb_session_track_dir "$wine_home"
    cp -- "$XAUTHORITY" "$wine_home/xauthority"
    mkdir -- "$wine_home/bin"
    cp -- "$program" "$wine_home/bin/Tallywise.exe"
    cp -- "$(dirname -- "$program")/about.html" "$wine_home/bin/" 2>/dev/null || true
    hand_to_program_user "$wine_home"
    chmod 700 -- "$wine_home"
    as_wine_user=("${as_program_user[@]}" env -i PATH=/usr/bin:/bin HOME="$wine_home" USER=nobody
                  WINEPREFIX="$wine_home/prefix" "${wine_environment[@]}"
                  DISPLAY="$DISPLAY" XAUTHORITY="$wine_home/xauthority" LANG=en_US.UTF-8)
    wine_prefix_make "$wine_home/prefix" "${as_wine_user[@]}" || fail "no Wine prefix for the program's user"
}

# Ends the prefix's Wine server, and with it every Windows program of this run, before the X session goes.
end_wine() {
    [ -z "${wine_home:-}" ] || wine_prefix_end "${as_wine_user[@]}"
}

# box_window: the id of a visible window titled like an error box or the progress window.
box_window() {
    local ids
    ids=$(xdotool search --onlyvisible --name "$windows_box_title" 2>/dev/null) || return 1
    printf '%s\n' "${ids%%[!0-9]*}"
}
no_box_window() {
    ! box_window >/dev/null
}

# window_gone ID: the window is no longer shown.
window_gone() {
    ! xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'
}

# drive_list: the id of the drive selector's open list, the one window of the program that the window manager
# does not manage; fails while there is none.
drive_list() {
    local id
    for id in $(xdotool search --onlyvisible --class '^tallywise\.exe$' 2>/dev/null); do
        if xwininfo -id "$id" 2>/dev/null | grep -q 'Override Redirect State: yes'; then
            printf '%s\n' "$id"
            return 0
        fi
    done
    return 1
}
no_drive_list() {
    ! drive_list >/dev/null
}

start_in_private_folder tallywise-wine
xvfb_session_at_exit end_wine
folder_name="Shots.$run_id"
folder="$root/$folder_name"
mkdir -- "$folder"
printf 'first' >"$folder/a1.jpg"
printf 'second' >"$folder/a2.JPG"
printf 'third' >"$folder/a3.jpg"
printf 'png' >"$folder/b1.png"
printf 'taken' >"$folder/Trip_001.JPG"
# Names that no ANSI code page holds, beside the look-alikes that Windows' best fit would make of them.
names="$root/Names.$run_id"
mkdir -- "$names"
declare -A name_contents=([abc.jpg]=latin-abc [ａｂｃ.jpg]=full-width-abc [a.jpg]=latin-a [α.jpg]=alpha
                          [写真_01.jpg]=photo [Ελλάδα_02.jpg]=greece [party_🎉_03.jpg]=party [Łódź_06.jpg]=lodz)
for name in "${!name_contents[@]}"; do
    printf '%s' "${name_contents[$name]}" >"$names/$name"
done
# Shots of two cameras in two zones, each recording its zone (so that Wine's own zone does not matter), dated by
# exiftool, modified in the reverse order; a sidecar of no date beside one of them.
dated="$root/Dated.$run_id"
mkdir -- "$dated"
convert -size 16x12 xc:tomato "$dated/frame.jpg"
for shot in 'DSC00001.JPG|2026:05:01 13:00:00|+03:00' 'IMG_0001.JPG|2026:05:01 10:01:00|+00:00' \
    'DSC00002.JPG|2026:05:01 13:02:00|+03:00'; do
    IFS='|' read -r name taken offset <<<"$shot"
    cp -- "$dated/frame.jpg" "$dated/$name"
    printf -- '-q\n-overwrite_original\n-DateTimeOriginal=%s\n-OffsetTimeOriginal=%s\n%s\n-execute\n' \
        "$taken" "$offset" "$dated/$name"
done | exiftool -@ -
rm -- "$dated/frame.jpg"
printf '%s' '<?xpacket begin=""?><x:xmpmeta xmlns:x="adobe:ns:meta/"/><?xpacket end="w"?>' >"$dated/IMG_0001.JPG.xmp"
touch -d '2026-06-01 09:00' -- "$dated/DSC00002.JPG"
touch -d '2026-06-01 09:01' -- "$dated/IMG_0001.JPG.xmp"
touch -d '2026-06-01 09:02' -- "$dated/IMG_0001.JPG"
touch -d '2026-06-01 09:03' -- "$dated/DSC00001.JPG"
big_name="Big.$run_id"
big="$root/$big_name"
mkdir -- "$big"
(cd -- "$big" && seq -f 'IMG_%06g.JPG' 1 "$big_file_count" | xargs touch --)
hand_over "$folder"

started=$(xvfb_session_now_ns)
start_wine
window=$(find_window)
log "ok: the window is up $((($(xvfb_session_now_ns) - started) / 1000000)) ms after wine started (prefix made before)"
xdotool windowactivate --sync "$window"
xvfb_session_wait_until "$window_timeout" window_painted "$window" || fail "the window was not painted"
xvfb_session_wait_still "$window" "$window_timeout" || fail "the window kept changing after it was painted"
import -window "$window" "$output/windows-start.png"
log "ok: screenshot of the window at start: $output/windows-start.png"

# From the file list, which has the focus at start, Shift+Tab reaches the drive selector; its list opens with
# Alt+Down, Z: is the last drive, Enter takes it and roots the tree at Z:\. End and Enter go to the list once it
# is open, and the walk starts once it has closed, its choice taken. Drive C: has no tmp folder, so the walk below
# ends in the run's folder only when Z: was taken.
xdotool key shift+Tab alt+Down
xvfb_session_wait_until 10 drive_list || fail "the drive selector's list did not open with Alt+Down"
xdotool key End Return
xvfb_session_wait_until 10 no_drive_list || fail "the drive selector's list stayed open after Enter"
log "ok: the drive selector's list opened and closed on its last drive, Z:"
xdotool key Tab
walk_to_folder "$folder"

filter_by 'a*'
xdotool key alt+a
expect_copied "$basename_at" "$folder_name" "the base name"
log "ok: the base name reads '$folder_name', the run folder's name"
name_trip_with_three_digits
# The preview foresees that Trip_001.JPG is taken, in the system's words that Apply will give.
preview_foresees_a2() {
    preview=$(copied_text "$pane_at") || return 1
    [[ $preview == $'Trip_000.jpg <- a1.jpg\nTrip_001.JPG <- a2.JPG  (not renamed: '*$')\nTrip_002.jpg <- a3.jpg\n\n0 file(s) renamed.\n3 next new value.' ]]
}
xvfb_session_wait_until 10 preview_foresees_a2 || fail "the preview reads '$(copied_text "$pane_at")'"
log "ok: the preview names a1.jpg, a2.JPG and a3.jpg and nothing else, and foresees: $(sed -n 2p <<<"$preview")"
import -window "$window" "$output/windows-preview.png"
log "ok: screenshot after Preview: $output/windows-preview.png"
xdotool key alt+y

renamed() {
    [ -f "$folder/Trip_000.jpg" ] && [ -f "$folder/Trip_002.jpg" ]
}
xvfb_session_wait_until 20 renamed || fail "the files were not renamed; the folder holds: $(names_in "$folder")"
[ "$(cat -- "$folder/Trip_000.jpg")" = first ] || fail "Trip_000.jpg is not the former a1.jpg"
[ "$(cat -- "$folder/Trip_002.jpg")" = third ] || fail "Trip_002.jpg is not the former a3.jpg"
[ "$(cat -- "$folder/Trip_001.JPG")" = taken ] || fail "Trip_001.JPG, a name already taken, was replaced"
[ "$(cat -- "$folder/a2.JPG")" = second ] || fail "a2.JPG, whose new name was taken, changed"
actual=$(names_in "$folder")
[ "$actual" = "Trip_000.jpg Trip_001.JPG Trip_002.jpg a2.JPG b1.png " ] || fail "the folder holds $actual"
log "ok: a1.jpg and a3.jpg are Trip_000.jpg and Trip_002.jpg; a2.JPG and the taken Trip_001.JPG are as they were"

# The Apply's lines are the preview's, line for line, but for the count.
report_refuses_a2() {
    local report
    report=$(copied_text "$pane_at") || return 1
    [ "$report" = "${preview/0 file(s) renamed./2 file(s) renamed.}" ]
}
xvfb_session_wait_until 10 report_refuses_a2 || fail "the pane reads '$(copied_text "$pane_at")'"
log "ok: the pane names a2.JPG as not renamed, as the preview did: $(copied_text "$pane_at" | sed -n 2p)"

# Ctrl+Z in the pane undoes that Apply: the two files renamed get their old names back, newest first; the file
# whose new name was taken and the file that held it stay as they are.
click_at "$pane_at"
xdotool key ctrl+z
undone() {
    [ "$(names_in "$folder")" = "Trip_001.JPG a1.jpg a2.JPG a3.jpg b1.png " ]
}
xvfb_session_wait_until 20 undone || fail "the Apply was not undone; the folder holds: $(names_in "$folder")"
for name in a1.jpg:first a2.JPG:second a3.jpg:third b1.png:png Trip_001.JPG:taken; do
    [ "$(cat -- "$folder/${name%%:*}")" = "${name#*:}" ] || fail "${name%%:*} does not hold what it held before"
done
expect_copied "$pane_at" "$(printf 'a3.jpg <- Trip_002.jpg\na1.jpg <- Trip_000.jpg\n\n2 file(s) renamed back.')" \
    "the undo's report"
import -window "$window" "$output/windows-undo.png"
log "ok: Ctrl+Z renamed Trip_002.jpg and Trip_000.jpg back to a3.jpg and a1.jpg, newest first: $output/windows-undo.png"

# A folder the program's user may not write: Preview foresees that Apply is refused for every file, in the words
# Apply then gives, and Apply renames nothing. The taken name goes first, as Wine would name it instead.
rm -- "$folder/Trip_001.JPG"
chmod 555 -- "$folder"
filter_by 'a*'
xdotool key alt+a alt+p
preview_foresees_denied() {
    preview=$(copied_text "$pane_at") || return 1
    [ "$(grep -c ' (not renamed: Access denied)$' <<<"$preview")" -eq 3 ]
}
xvfb_session_wait_until 10 preview_foresees_denied || true
import -window "$window" "$output/windows-read-only-preview.png"
preview_foresees_denied || fail "the preview in the read-only folder reads '$(copied_text "$pane_at")'"
log "ok: the preview in the read-only folder foresees: $(head -n 1 <<<"$preview"): $output/windows-read-only-preview.png"
xdotool key alt+y
report_refuses_all() {
    [ "$(copied_text "$pane_at")" = "$preview" ]
}
xvfb_session_wait_until 20 report_refuses_all || fail "Apply in the read-only folder reads '$(copied_text "$pane_at")'"
[ "$(names_in "$folder")" = "a1.jpg a2.JPG a3.jpg b1.png " ] || fail "the read-only folder holds $(names_in "$folder")"
log "ok: Apply in the read-only folder refused every file as the preview foresaw, and renamed nothing"
chmod 700 -- "$folder"

# A folder the program's user cannot read: applying the filter again reads it and brings up the error box.
chmod 000 -- "$folder"
filter_by '*'
xvfb_session_wait_until 10 box_window || fail "no error box came up for the unreadable folder"
box=$(box_window)
xvfb_session_wait_still "$box" 10 || fail "the error box kept changing"
import -window "$box" "$output/windows-error.png"
log "ok: screenshot of the error box: $output/windows-error.png"
# Each box is answered with Enter until none comes within two seconds of the last one going: the filter field
# that loses the focus to the box reads the folder again.
boxes=0
while xvfb_session_wait_until 2 box_window; do
    box=$(box_window)
    xdotool windowactivate --sync "$box" key Return
    boxes=$((boxes + 1))
    [ "$boxes" -lt 5 ] || fail "error boxes keep coming for the unreadable folder"
    xvfb_session_wait_until 10 window_gone "$box" || fail "the error box stayed after Enter"
done
log "ok: $boxes error box(es) for the unreadable folder answered with Enter"
chmod 700 -- "$folder"
filter_by '*'

# The names folder: every name listed as its own, and the two names of one character, "a.jpg" and "α.jpg", are
# the ones that "?.jpg" finds and Apply renames; their look-alikes stay as they were.
click_at "$basename_at"
xdotool key shift+Tab shift+Tab shift+Tab
walk_to_folder "$names"
import -window "$window" "$output/windows-names.png"
log "ok: screenshot of the names folder's list: $output/windows-names.png"
filter_by '?.jpg'
xdotool key alt+a
click_at "$basename_at"
type_over 'N'
xdotool key alt+p
expect_copied "$pane_at" "$(printf 'N_000.jpg <- a.jpg\nN_001.jpg <- α.jpg\n\n0 file(s) renamed.\n2 next new value.')" \
    "the preview of ?.jpg"
xdotool key alt+y
names_renamed() {
    [ -f "$names/N_000.jpg" ] && [ -f "$names/N_001.jpg" ]
}
xvfb_session_wait_until 20 names_renamed || fail "a.jpg and α.jpg were not renamed; the folder holds: $(names_in "$names")"
[ "$(cat -- "$names/N_000.jpg")" = latin-a ] || fail "N_000.jpg is not the former a.jpg"
[ "$(cat -- "$names/N_001.jpg")" = alpha ] || fail "N_001.jpg is not the former α.jpg"
for name in "${!name_contents[@]}"; do
    case $name in
    a.jpg | α.jpg) [ ! -e "$names/$name" ] || fail "$name is still there" ;;
    *) [ "$(cat -- "$names/$name" 2>/dev/null)" = "${name_contents[$name]}" ] || fail "$name changed or went" ;;
    esac
done
log "ok: a.jpg and α.jpg are N_000.jpg and N_001.jpg; abc.jpg, ａｂｃ.jpg and the other names are as they were"
filter_by '*'

# The big folder; its Apply shows the progress window, which Esc stops. From the base name, Shift+Tab goes back
# through Select All and the filter to the file list, where a walk starts.
click_at "$basename_at"
xdotool key shift+Tab shift+Tab shift+Tab
walk_to_folder "$big"
xdotool key alt+a
click_at "$basename_at"
type_over 'Trip'
xdotool key alt+y
xvfb_session_wait_until 60 box_window || fail "no progress window came up during Apply"
box=$(box_window)
# Its bar moves, so the picture is kept once the window is painted rather than once it is still.
xvfb_session_wait_until 10 window_painted "$box" || fail "the progress window was not painted"
import -window "$box" "$output/windows-progress.png"
log "ok: screenshot of the progress window: $output/windows-progress.png"
xdotool windowactivate --sync "$box" key Escape
xvfb_session_wait_until 30 no_box_window || fail "the progress window stayed after Esc"
[ "$(find "$big" -mindepth 1 | wc -l)" -eq "$big_file_count" ] || fail "the big folder lost or gained files"
log "ok: Esc stopped Apply on the big folder"

xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4
expect_clean_exit "Alt+F4"

# Started as Explorer's folder menu starts it, on the names folder, and from there with a file of it named as Qt's
# option "-reverse": every argument is a path, so the window opens there with that file selected, and not mirrored:
# the base name field is where a left-to-right layout puts it.
printf 'reverse' >"$names/-reverse"
run_program_in "$names" "Z:${names//\//\\}" -reverse
window=$(find_window)
xdotool windowactivate --sync "$window"
expect_copied "$basename_at" "${names##*/}" "the base name after a start on the names folder"
click_at "$basename_at"
name_trip_with_three_digits
expect_copied "$pane_at" "$(printf 'Trip_000 <- -reverse\n\n0 file(s) renamed.\n1 next new value.')" \
    "the preview after a start with -reverse"
log "ok: Tallywise.exe Z:${names//\//\\} -reverse opened on ${names##*/}, not mirrored, with -reverse selected"
xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4
expect_clean_exit "Alt+F4"

# Started on the dated shots, ordered by date taken (Alt+O, End, Up) with companions together: the Preview numbers
# them as they were shot, by their EXIF dates and zones, not by name or modification, the sidecar with its photo.
run_program_in "$dated" "Z:${dated//\//\\}"
window=$(find_window)
xdotool windowactivate --sync "$window"
expect_copied "$basename_at" "${dated##*/}" "the base name after a start on the dated folder"
xdotool key alt+o End Up alt+m alt+a
click_at "$basename_at"
name_trip_with_three_digits
expect_copied "$pane_at" \
    "$(printf 'Trip_000.JPG <- DSC00001.JPG\nTrip_001.JPG <- IMG_0001.JPG\nTrip_001.JPG.xmp <- IMG_0001.JPG.xmp\nTrip_002.JPG <- DSC00002.JPG\n\n0 file(s) renamed.\n3 next new value.')" \
    "the preview in the order the shots were taken"
import -window "$window" "$output/windows-date-taken.png"
log "ok: ordered by date taken under Wine, the shots are numbered as they were taken: $output/windows-date-taken.png"
xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4
expect_clean_exit "Alt+F4"
log "PASS: Windows end-to-end test"
