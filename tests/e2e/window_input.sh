# shellcheck shell=bash
# Driving the program's main window as a person does, for scripts that have sourced xvfb_session.sh and
# program.sh. The caller sets window to the main window's id.

# Client positions of the controls, from the layout: the options region is the 260 pixels at the right.
# shellcheck disable=SC2034 # used by the scripts that source this file
readonly options_left=$((769 - 260))
readonly basename_at="$((options_left + 8 + 60)) 102"
readonly append_at="$((options_left + 136 + 50)) 102"
readonly digits_at="$((options_left + 136 + 15)) 190"
readonly pane_at="$((options_left + 16 + 100)) 390"
# The tree's keyboard search starts afresh once no key came for this long (Qt's default is 400 ms).
readonly search_pause=0.7

click_at() {
    # shellcheck disable=SC2086
    xdotool mousemove --window "$window" --sync $1 click 1
}

# Replaces the text of the focused field.
type_over() {
    xdotool key ctrl+a
    xdotool type --delay 20 -- "$1"
}

# copied_text "X Y": the text of the control at client X Y, copied as a person would copy it; empty while the
# clipboard has none.
copied_text() {
    click_at "$1"
    xdotool key ctrl+a ctrl+c
    xclip -selection clipboard -o 2>/dev/null
}

# expect_copied "X Y" TEXT WHAT: fails unless the control at client X Y comes to hold exactly TEXT.
expect_copied() {
    local deadline actual=''
    deadline=$(($(xvfb_session_now_ns) + 5 * 1000000000))
    while :; do
        actual=$(copied_text "$1") || true
        [ "$actual" != "$2" ] || return 0
        [ "$(xvfb_session_now_ns)" -lt "$deadline" ] || fail "$3 reads '$actual', expected '$2'"
        sleep 0.1
    done
}

# walk_tree_to FOLDER: from the start, when the file list has the focus, selects FOLDER in the folder tree by
# typing each component of its path into the tree's search; the list then shows FOLDER's files.
walk_tree_to() {
    local components component
    # Shift+Tab twice reaches the tree, which selects nothing on focus.
    xdotool key shift+Tab shift+Tab
    IFS=/ read -r -a components <<<"${1#/}"
    for component in "${components[@]}"; do
        sleep "$search_pause"
        xdotool type --delay 30 -- "$component"
    done
    sleep "$search_pause"
}

command -v xclip >/dev/null 2>&1 || fail "xclip is not installed"
