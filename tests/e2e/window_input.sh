# shellcheck shell=bash
# Renaming through the program's main window as a person does: the X session and the program (sourced here from
# xvfb_session.sh and program.sh), a private folder to work in, the window, the walk through the folder tree and
# the keys and clicks on the controls. window holds the main window's id once start_window has run.

# shellcheck disable=SC2034 # the positions are used by the scripts that source this file
# shellcheck source=tests/e2e/xvfb_session.sh
. "$(dirname -- "${BASH_SOURCE[0]}")/xvfb_session.sh"
# shellcheck source=tests/e2e/program.sh
. "$(dirname -- "${BASH_SOURCE[0]}")/program.sh"

# Client positions of the controls, from the layout: the options region is the 260 pixels at the right.
readonly options_left=$((769 - 260))
readonly basename_at="$((options_left + 8 + 60)) 102"
readonly append_at="$((options_left + 136 + 50)) 102"
readonly digits_at="$((options_left + 136 + 15)) 190"
readonly pane_at="$((options_left + 16 + 100)) 390"
# The tree's keyboard search starts afresh once no key came for this long (Qt's default is 400 ms).
readonly search_pause_ms=700
# How often a walk through the tree starts again from the top before it gives up.
readonly walk_attempts=3
# An error box bears the program file's name.
readonly error_box_title='^tallywise$'
# A progress window bears the application title, taken from the program file's name.
readonly progress_window_title='Tallywise'

# visible_windows_titled TITLE: the ids of the visible windows whose title is TITLE exactly. xdotool's --name matches
# without regard to case, and the progress window ("Tallywise") and an error box ("tallywise") differ only in case.
visible_windows_titled() {
    local id
    for id in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
        [ "$(xdotool getwindowname "$id" 2>/dev/null)" != "$1" ] || printf '%s\n' "$id"
    done
}

# free_initial FOLDER: a digit or letter that begins no name in FOLDER, in either case; nothing when all do.
free_initial() {
    local initials initial
    initials=$(find "$1" -mindepth 1 -maxdepth 1 -printf '%f\n' | cut -c1 | tr '[:upper:]' '[:lower:]' | tr -d '\n')
    for initial in {0..9} {a..z}; do
        if [[ $initials != *"$initial"* ]]; then
            printf '%s\n' "$initial"
            return
        fi
    done
}

# start_in_private_folder NAME: starts the X session and makes this run's own folder in $TMPDIR (else /tmp),
# removed when the script ends; sets root to its full path and run_id to the part of its name before NAME.
# No other name there begins like it, so the tree's search goes straight to it: on its way it would select,
# and read, whatever folder matched the first keys, and one closed to the program's user brings up an error box.
start_in_private_folder() {
    local temp=${TMPDIR:-/tmp}
    xvfb_session_start
    root=$(mktemp -d "$temp/$(free_initial "$temp")XXXXXXXXXX.$1")
    root=$(realpath -- "$root")
    xvfb_session_track_dir "$root"
    run_id=${root##*/}
    run_id=${run_id%%.*}
}

# hand_over FOLDER: gives the private folder to the program's user and checks that the user can write in FOLDER.
hand_over() {
    hand_to_program_user "$root"
    "${as_program_user[@]}" test -w "$1" ||
        fail "user $program_uid cannot reach $1; set TMPDIR to a folder every user can pass"
}

# start_window: starts the program as its unprivileged user and waits for its painted window; sets window.
start_window() {
    start_window_in ''
}

# start_window_in FOLDER: start_window with FOLDER as the program's working folder; a fresh empty folder when
# FOLDER is empty.
start_window_in() {
    local owner
    start_program "$1"
    await_window
    owner=$(stat -c %u "/proc/$program_pid")
    [ "$owner" = "$program_uid" ] || fail "the program runs as user $owner, expected $program_uid"
    log "ok: window $window is up, the program runs as user $program_uid"
}

# click_at "X Y": a left click at client X Y. The X server moves the pointer before it clicks in any case;
# mousemove's --sync would wait some 15 s for a move when the pointer stands there already.
click_at() {
    # shellcheck disable=SC2086
    xdotool mousemove --window "$window" $1 click 1
}

# Replaces the text of the focused field.
type_over() {
    xdotool key ctrl+a
    xdotool type --delay 20 -- "$1"
}

# filter_by PATTERN: types PATTERN into the filter and applies it with Enter, which reads the list's folder again.
filter_by() {
    xdotool key alt+f
    type_over "$1"
    xdotool key Return
}

# names_in FOLDER: the names in FOLDER in byte order, each followed by a space.
names_in() {
    (cd -- "$1" && printf '%s\n' * | LC_ALL=C sort | tr '\n' ' ')
}

# name_trip DIGITS: with the base name field focused, names the files Trip_ + DIGITS digits.
name_trip() {
    type_over 'Trip'
    click_at "$append_at"
    type_over '_'
    click_at "$digits_at"
    type_over "$1"
}

# name_trip_with_three_digits: with the base name field focused, names the files Trip_ + three digits and
# previews them.
name_trip_with_three_digits() {
    name_trip 3
    xdotool key alt+p
}

# make_big_folder COUNT: makes Big.<run id> in the run's folder with COUNT files IMG_000001.JPG and on, gives the
# run's folder to the program's user and writes the inode and name of each file to before.txt beside it; sets
# folder and before. Selecting the big folder reads its names, which on a busy machine takes longer than the
# tree's search waits for the next key; a key typed meanwhile would start a new search that may land anywhere.
# An empty folder whose name is the big one's but its last character holds the search until that last key, so
# the read comes after the typing.
make_big_folder() {
    folder="$root/Big.$run_id"
    mkdir -- "$folder"
    (cd -- "$folder" && seq -f 'IMG_%06g.JPG' 1 "$1" | xargs touch --)
    mkdir -- "${folder%?}"
    hand_over "$folder"
    before="$root/before.txt"
    find "$folder" -mindepth 1 -maxdepth 1 -printf '%i %f\n' | sort >"$before"
    [ "$(wc -l <"$before")" -eq "$1" ] || fail "the folder was not filled"
    log "ok: $folder holds $1 files"
}

# open_big_folder_as_trip COUNT: makes the big folder of COUNT files (make_big_folder), starts the window, walks
# to the folder, selects all its files and names them Trip_ + six digits.
open_big_folder_as_trip() {
    make_big_folder "$1"
    start_window
    walk_to_folder "$folder"
    xdotool key alt+a
    click_at "$basename_at"
    name_trip 6
}

# copied_text "X Y" [SECONDS]: the text of the control at client X Y, copied as a person would copy it; empty
# while the clipboard has none. Fails when the text has not passed within SECONDS (2 unless given): a clipboard
# owner that does not answer would hold xclip for good, so callers ask again.
copied_text() {
    click_at "$1"
    xdotool key ctrl+a ctrl+c
    timeout "${2:-2}" xclip -selection clipboard -o 2>/dev/null
}

# wait_for_copied "X Y" TEXT SECONDS: waits until the control at client X Y comes to hold exactly TEXT; fails
# (status 1) when it does not within SECONDS and leaves what it held last in copied. The window answers a copy
# request before it handles the keys sent ahead of it, so a copy may bring the text of the copy before.
wait_for_copied() {
    local deadline
    deadline=$(($(xvfb_session_now_ns) + $3 * 1000000000))
    while :; do
        copied=$(copied_text "$1") || true
        [ "$copied" != "$2" ] || return 0
        [ "$(xvfb_session_now_ns)" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

# expect_copied "X Y" TEXT WHAT: fails unless the control at client X Y comes to hold exactly TEXT.
expect_copied() {
    wait_for_copied "$1" "$2" 5 || fail "$3 reads '$copied', expected '$2'"
}

# The base name takes the caption of the folder selected in the tree. From the base name field, Shift+Tab
# goes back through Select All, the filter, the file list and the drive selector to the tree.
focus_tree_from_base_name() {
    xdotool key shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab
}

# search_prefix FOLDER NAME: the shortest beginning of NAME, an entry of FOLDER, that begins no other name there in
# either case, as the tree's search compares; all of NAME when another name begins with it.
search_prefix() {
    find "$1" -mindepth 1 -maxdepth 1 -printf '%f\n' | awk -v name="$2" '
        BEGIN { wanted = tolower(name); shared = 0 }
        $0 != name {
            other = tolower($0)
            n = 0
            while (n < length(wanted) && substr(other, n + 1, 1) == substr(wanted, n + 1, 1)) n++
            if (n > shared) shared = n
        }
        END { print substr(name, 1, shared < length(name) ? shared + 1 : length(name)) }'
}

# When a key was last typed into the tree's search, in nanoseconds; 0 before the first.
tree_typed_at=0

# search_paused: whether the tree's search takes the next key as the start of a new name: the search pause has
# passed since the last key typed into it.
search_paused() {
    [ "$(xvfb_session_now_ns)" -ge $((tree_typed_at + search_pause_ms * 1000000)) ]
}

# walk_tree_to FOLDER: from the start, when the file list has the focus, selects FOLDER in the folder tree by
# typing each component of its path into the tree's search; the list then shows FOLDER's files. Each walk starts
# at the tree's first folder, folded, so that the top-level folders come next in the search's order. Of each
# component it types only as much as no other name beside it begins with: selecting a folder reads it, and while a
# big one is read no key after it would be handled in time to continue the same search. After each component the
# base name is read back; when it names another folder, the walk starts again from the top of the tree.
walk_tree_to() {
    local components component parent prefix attempt=1
    # Shift+Tab twice reaches the tree, which selects nothing on focus.
    xdotool key shift+Tab shift+Tab
    IFS=/ read -r -a components <<<"${1#/}"
    while :; do
        # Home goes to the first folder, which opens when Home selects it; Left folds it again.
        xdotool key Home Left
        parent=/
        for component in "${components[@]}"; do
            prefix=$(search_prefix "$parent" "$component")
            parent="${parent%/}/$component"
            xvfb_session_wait_until 5 search_paused
            xdotool type --delay 30 -- "$prefix"
            tree_typed_at=$(xvfb_session_now_ns)
            wait_for_copied "$basename_at" "$component" 30 || break
            focus_tree_from_base_name
        done
        [ "$copied" != "$component" ] || return 0
        [ "$attempt" -lt "$walk_attempts" ] ||
            fail "the walk to $1 landed on '$copied' instead of '$component' $walk_attempts times"
        log "the walk to $1 landed on '$copied' instead of '$component'; walking again from the top"
        attempt=$((attempt + 1))
        if xdotool search --onlyvisible --name "$error_box_title" >/dev/null 2>&1; then
            log "closing the error box that a folder on the way brought up"
            xdotool key Return
        fi
        click_at "$basename_at"
        focus_tree_from_base_name
    done
}

# walk_to_folder FOLDER: walks the tree to FOLDER and checks, as every script does before it renames, that the
# base name reads FOLDER's name: the list shows the folder selected in the tree, whose name the base name takes.
walk_to_folder() {
    walk_tree_to "$1"
    expect_copied "$basename_at" "${1##*/}" "the base name"
    log "ok: walked the tree to $1; the base name reads '${1##*/}'"
}

command -v xclip >/dev/null 2>&1 || fail "xclip is not installed"
