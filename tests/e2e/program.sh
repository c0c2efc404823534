# shellcheck shell=bash
# Starting, finding and ending the real program inside an xvfb_session (source xvfb_session.sh first). The
# caller sets program to the binary's path.

# Finds the window by its title's start; window_e2e.sh checks the whole title, version included.
readonly title_pattern='^Tallywise v\.[0-9]'
readonly window_timeout=30
program_arguments=()
program_variables=()
readonly exit_timeout=10

log() { printf '%s\n' "$*"; }

# read_arguments "$@": takes TALLYWISE_BINARY OUTPUT_FOLDER; sets program and output (created) to full paths.
read_arguments() {
    if [ "$#" -ne 2 ]; then
        printf 'usage: %s TALLYWISE_BINARY OUTPUT_FOLDER\n' "$0" >&2
        exit 2
    fi
    program=$(realpath -- "$1")
    [ -x "$program" ] || { printf 'FAIL: %s is not an executable\n' "$program" >&2; exit 1; }
    mkdir -p -- "$2"
    output=$(realpath -- "$2")
}

# Reports the failure with the program's output, and keeps a picture of the screen beside the other screenshots.
fail() {
    printf 'FAIL: %s\n' "$*" >&2
    if [ -n "${DISPLAY:-}" ] && [ -n "${output:-}" ]; then
        import -window root "$output/$(basename -- "$0" .sh)-failure.png" 2>/dev/null || true
    fi
    if [ -n "${program_log:-}" ] && [ -s "$program_log" ]; then
        printf -- '--- program output ---\n' >&2
        cat -- "$program_log" >&2
    fi
    exit 1
}

# The program never runs with the caller's rights: run as root (as CI does), the scripts start it as this
# unprivileged user, so whatever a walk through the tree reaches, it can change only what was handed to it.
# as_program_user is the command prefix for that: empty when the caller is not root.
readonly program_uid=65534
readonly program_gid=65534
if [ "$(id -u)" -eq 0 ]; then
    readonly as_program_user=(setpriv --reuid="$program_uid" --regid="$program_gid" --clear-groups --)
else
    readonly as_program_user=()
fi

# require_unprivileged_program: for scripts that rename through the program. Ends the script as skipped (77)
# unless it can start the program as the unprivileged user, that is unless it runs as root.
require_unprivileged_program() {
    if [ "$(id -u)" -ne 0 ]; then
        log "SKIP: renaming through the program needs root, to run the program as user $program_uid"
        exit 77
    fi
}

# hand_to_program_user PATH...: gives the files and folders to the program's user.
hand_to_program_user() {
    [ "$(id -u)" -ne 0 ] || chown -R -- "$program_uid:$program_gid" "$@"
}

# make_program_home: a home, a runtime folder and a copy of the X cookie that the program's user owns, and a
# copy of the program that it can run (the build tree may lie in a folder closed to it); sets program_home
# and program_copy.
make_program_home() {
    [ -z "${program_home:-}" ] || return 0
    program_home=$(mktemp -d "${TMPDIR:-/tmp}/tallywise-e2e-home.XXXXXX")
    xvfb_session_track_dir "$program_home"
    mkdir -m 700 -- "$program_home/runtime"
    cp -- "$XAUTHORITY" "$program_home/xauthority"
    chmod 600 -- "$program_home/xauthority"
    hand_to_program_user "$program_home"
    chmod 700 -- "$program_home"
    program_copy=$(mktemp -d "${TMPDIR:-/tmp}/tallywise-e2e-bin.XXXXXX")
    xvfb_session_track_dir "$program_copy"
    chmod 755 -- "$program_copy"
    cp -- "$program" "$program_copy/tallywise"
    chmod 755 -- "$program_copy/tallywise"
    "${as_program_user[@]}" test -x "$program_copy/tallywise" ||
        fail "user $program_uid cannot run $program_copy/tallywise; set TMPDIR to a folder every user can pass"
}

# start_program [FOLDER [NAME=VALUE...]]: starts the program, as the program's user, with FOLDER (else a fresh
# empty folder) as its working folder, the variables in program_variables and those given, and the arguments in
# program_arguments (none unless the caller sets them); sets program_pid and program_log.
start_program() {
    local work=${1:-}
    shift || true
    make_program_home
    if [ -z "$work" ]; then
        work=$(mktemp -d "${TMPDIR:-/tmp}/tallywise-e2e.XXXXXX")
        xvfb_session_track_dir "$work"
        hand_to_program_user "$work"
    fi
    program_log=$(mktemp "${TMPDIR:-/tmp}/tallywise-e2e-log.XXXXXX")
    xvfb_session_track_dir "$program_log"
    (cd -- "$work" && exec "${as_program_user[@]}" env HOME="$program_home" \
        XDG_RUNTIME_DIR="$program_home/runtime" XAUTHORITY="$program_home/xauthority" QT_QPA_PLATFORM=xcb \
        "${program_variables[@]}" "$@" \
        "$program_copy/tallywise" "${program_arguments[@]}") >"$program_log" 2>&1 &
    program_pid=$!
    xvfb_session_track_pid "$program_pid"
}

# Waits for the program's visible window and prints its id; fails at once when the program ends first.
find_window() {
    local deadline ids
    deadline=$(($(xvfb_session_now_ns) + window_timeout * 1000000000))
    until ids=$(xdotool search --onlyvisible --name "$title_pattern" 2>/dev/null); do
        xvfb_session_pid_gone "$program_pid" && fail "the program ended before showing its window"
        [ "$(xvfb_session_now_ns)" -lt "$deadline" ] ||
            fail "no visible window titled like '$title_pattern' within $window_timeout s"
        sleep 0.05
    done
    printf '%s\n' "${ids%%[!0-9]*}"
}

# await_window: waits for the program's window (find_window), activates it and waits until it is painted; sets
# window to its id.
await_window() {
    window=$(find_window)
    xdotool windowactivate --sync "$window"
    xvfb_session_wait_until "$window_timeout" window_painted "$window" || fail "the window was not painted"
}

# xwininfo_field ID LABEL: one numeric field of xwininfo's report on the window, e.g. "Width".
xwininfo_field() {
    xwininfo -id "$1" | sed -n "s/^ *$2: *\\(-\\{0,1\\}[0-9][0-9]*\\)\$/\\1/p"
}

# frame_geometry ID: "X Y WIDTH HEIGHT" of the window manager's frame round the window, from the window's
# place and the frame's extents that the window manager publishes.
frame_geometry() {
    local x y width height left right top bottom
    x=$(xwininfo_field "$1" "Absolute upper-left X")
    y=$(xwininfo_field "$1" "Absolute upper-left Y")
    width=$(xwininfo_field "$1" Width)
    height=$(xwininfo_field "$1" Height)
    IFS=', ' read -r left right top bottom <<<"$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/^.* = //p')"
    printf '%s %s %s %s\n' $((x - left)) $((y - top)) $((width + left + right)) $((height + top + bottom))
}

window_painted() {
    local colours
    colours=$(import -window "$1" png:- 2>/dev/null | identify -format '%k' - 2>/dev/null) || return 1
    [ "${colours:-0}" -gt 16 ]
}

# Waits for the program to end within the timeout and checks that it ended with status 0.
expect_clean_exit() {
    local how=$1 status=0
    xvfb_session_wait_until "$exit_timeout" xvfb_session_pid_gone "$program_pid" ||
        fail "the program was still running $exit_timeout s after $how"
    wait "$program_pid" || status=$?
    [ "$status" -eq 0 ] || fail "the program ended with status $status after $how"
    log "ok: $how ended the program with status 0"
}
