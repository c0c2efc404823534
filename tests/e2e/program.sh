# shellcheck shell=bash
# Starting, finding and ending the real program inside an xvfb_session (source xvfb_session.sh first). The
# caller sets program to the binary's path.

readonly title_pattern='^Tallywise v\.1\.0\.2'
readonly window_timeout=30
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

fail() {
    printf 'FAIL: %s\n' "$*" >&2
    if [ -n "${program_log:-}" ] && [ -s "$program_log" ]; then
        printf -- '--- program output ---\n' >&2
        cat -- "$program_log" >&2
    fi
    exit 1
}

# start_program [FOLDER]: starts the program with FOLDER (else a fresh empty folder) as its working folder;
# sets program_pid and program_log.
start_program() {
    local work=${1:-}
    if [ -z "$work" ]; then
        work=$(mktemp -d "${TMPDIR:-/tmp}/tallywise-e2e.XXXXXX")
        xvfb_session_track_dir "$work"
    fi
    program_log=$(mktemp "${TMPDIR:-/tmp}/tallywise-e2e-log.XXXXXX")
    xvfb_session_track_dir "$program_log"
    (cd -- "$work" && QT_QPA_PLATFORM=xcb exec "$program") >"$program_log" 2>&1 &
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

# xwininfo_field ID LABEL: one numeric field of xwininfo's report on the window, e.g. "Width".
xwininfo_field() {
    xwininfo -id "$1" | sed -n "s/^ *$2: *\\(-\\{0,1\\}[0-9][0-9]*\\)\$/\\1/p"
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
