#!/usr/bin/env bash
# Start-up time of Tallywise against a minimal Qt Widgets window of the same size, in a private X session.
#
# Usage: startup_bench.sh TALLYWISE_BINARY MINIMAL_WINDOW_BINARY [RUNS]
#
# Method: one event monitor (xev on the root window: substructure events, and property events only to tell when
# it listens; line-buffered, and passed through grep so that only the lines waited for reach the script) runs for
# the whole session. For each run the clock is read just before the program
# is launched and again when the monitor reports the MapNotify of the program's top-level window (openbox's
# frame, which is mapped once the program's own window is managed, i.e. when the window becomes visible).
# Waiting on the monitor costs no CPU while the program starts, which matters on a two-core machine; a loop of
# xdotool queries would take a core away from the program being measured. The clock is bash's EPOCHREALTIME
# (microseconds, read without starting a process; date +%s%N costs a fork and exec of several milliseconds on a
# busy machine). Resolution: the wake-up on the monitor's line, well under a millisecond (the cost of reading the
# clock is printed below). The figure is launch to mapped: painting the first frame is not included.
# One untimed warm-up run of each program comes first, so both are measured with a warm file cache. The runs
# alternate between the two programs. Each window is closed with Alt+F4 and must end with status 0.
# Then, where libstartup_marks.so lies beside the minimal window (bench/startup_marks.cpp), as many runs again with
# that library preloaded into each program split its start-up into phases: libraries loaded, QApplication built,
# fontconfig's configuration read, first widget begun, window built (show() called), map requested, show()
# returned, and mapped as above. These runs
# are apart from the timed ones, so the library's own small cost is not in the ratio.
# Last, the resident memory (VmRSS) of each idle window is read 2 s after it was mapped.
set -euo pipefail

if [ "$#" -lt 2 ] || [ "$#" -gt 3 ]; then
    printf 'usage: %s TALLYWISE_BINARY MINIMAL_WINDOW_BINARY [RUNS]\n' "$0" >&2
    exit 2
fi
tallywise=$(realpath -- "$1")
minimal=$(realpath -- "$2")
runs=${3:-10}
for program in "$tallywise" "$minimal"; do
    [ -x "$program" ] || { printf 'error: %s is not an executable\n' "$program" >&2; exit 1; }
done
case $runs in
'' | *[!0-9]* | 0) printf 'error: RUNS must be a positive whole number\n' >&2; exit 2 ;;
esac

# shellcheck source=tests/e2e/xvfb_session.sh
. "$(dirname -- "$0")/../tests/e2e/xvfb_session.sh"

readonly map_timeout=30
readonly exit_timeout=10

fail() {
    printf 'error: %s\n' "$*" >&2
    exit 1
}

xvfb_session_start
command -v xev >/dev/null 2>&1 || fail "xev is not installed"

work=$(mktemp -d "${TMPDIR:-/tmp}/startup-bench.XXXXXX")
xvfb_session_track_dir "$work"
mkfifo "$work/events"
# Bash reads a pipe a byte at a time, and xev writes some twenty lines for each window before its map: read by
# bash, they took longer than either program to start where a system call is slow, as in a virtual machine.
stdbuf -oL xev -root -event substructure -event property 2>/dev/null \
    > >(exec grep --line-buffered -E '^MapNotify|\(_STARTUP_BENCH_SYNC\)' >"$work/events") &
xvfb_session_track_pid "$!"
exec 4<"$work/events"

# The monitor is listening once a change of a root property of our own comes back through it.
monitor_ready() {
    local line
    xprop -root -f _STARTUP_BENCH_SYNC 8s -set _STARTUP_BENCH_SYNC ready
    while IFS= read -r -t 0.2 -u 4 line; do
        case $line in
        *"(_STARTUP_BENCH_SYNC)"*) return 0 ;;
        esac
    done
    return 1
}
xvfb_session_wait_until 10 monitor_ready || fail "the event monitor did not start"

# Reads the monitor's lines until the window manager has been quiet for 0.2 s, so that the events of one run
# are not taken for the next.
drain_events() {
    local line
    while IFS= read -r -t 0.2 -u 4 line; do :; done
}

# Waits for the next MapNotify on the root window; fails after the timeout.
wait_for_map() {
    local line deadline
    deadline=$(($(date +%s) + map_timeout))
    while :; do
        if IFS= read -r -t 1 -u 4 line; then
            case $line in
            MapNotify*) return 0 ;;
            esac
        elif [ "$?" -le 128 ]; then
            fail "the event monitor stopped"
        fi
        [ "$(date +%s)" -lt "$deadline" ] || fail "no window was mapped within $map_timeout s"
    done
}

# launch PROGRAM [PRELOAD]: starts it in the scratch folder, with the library PRELOAD preloaded if given, and waits
# until its window is mapped. Sets pid, start_us (the launch) and elapsed_us (launch to mapped).
launch() {
    drain_events
    read_clock
    start_us=$now_us
    if [ -n "${2:-}" ]; then
        (cd -- "$work" && STARTUP_MARKS_FILE="$work/marks" LD_PRELOAD="$2" QT_QPA_PLATFORM=xcb exec "$1") \
            >>"$work/program.log" 2>&1 &
    else
        (cd -- "$work" && QT_QPA_PLATFORM=xcb exec "$1") >>"$work/program.log" 2>&1 &
    fi
    pid=$!
    xvfb_session_track_pid "$pid"
    wait_for_map
    read_clock
    elapsed_us=$((now_us - start_us))
}

# Closes the window of the program with process id pid by Alt+F4 and checks it ends with status 0.
close_program() {
    local window status=0
    window=$(timeout 10 xdotool search --sync --onlyvisible --pid "$pid") ||
        fail "the mapped window does not belong to process $pid"
    xdotool windowactivate --sync "${window%%[!0-9]*}"
    xdotool key alt+F4
    xvfb_session_wait_until "$exit_timeout" xvfb_session_pid_gone "$pid" ||
        fail "process $pid still running $exit_timeout s after Alt+F4"
    wait "$pid" || status=$?
    [ "$status" -eq 0 ] || fail "process $pid ended with status $status"
}

# Prints "median best" in milliseconds of the microsecond figures given.
summarise() {
    printf '%s\n' "$@" | sort -n | awk '
        { v[NR] = $1 }
        END {
            median = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
            printf "%.1f %.1f\n", median / 1e3, v[1] / 1e3
        }'
}

resident_kib() {
    sed -n 's/^VmRSS:[[:space:]]*\([0-9][0-9]*\) kB$/\1/p' "/proc/$1/status"
}

# Sets now_us to EPOCHREALTIME in whole microseconds, without a subshell.
read_clock() {
    local now=$EPOCHREALTIME
    now_us=$((${now%[.,]*} * 1000000 + 10#${now#*[.,]}))
}

[ -n "${EPOCHREALTIME:-}" ] || fail "this bash has no EPOCHREALTIME (bash 5 or later needed)"
# The cost of one clock reading in nanoseconds: 1000 readings take that many microseconds.
read_clock
clock_start=$now_us
for _ in $(seq 1000); do read_clock; done
clock_ns=$((now_us - clock_start))

printf 'warm-up run of each program\n'
for program in "$tallywise" "$minimal"; do
    launch "$program"
    close_program
done

tallywise_us=()
minimal_us=()
for run in $(seq "$runs"); do
    launch "$tallywise"
    tallywise_us+=("$elapsed_us")
    close_program
    launch "$minimal"
    minimal_us+=("$elapsed_us")
    close_program
    printf 'run %2d: tallywise %6.1f ms   minimal_window %6.1f ms\n' "$run" \
        "$(awk -v n="${tallywise_us[-1]}" 'BEGIN { print n / 1e3 }')" \
        "$(awk -v n="${minimal_us[-1]}" 'BEGIN { print n / 1e3 }')"
done

read -r tallywise_median tallywise_best <<<"$(summarise "${tallywise_us[@]}")"
read -r minimal_median minimal_best <<<"$(summarise "${minimal_us[@]}")"

readonly phases="loaded application fonts widgets form map shown mapped"
marks_library=$(dirname -- "$minimal")/libstartup_marks.so

# marked_launch PROGRAM NAME: one launch with the marks library; appends "NAME PHASE MICROSECONDS_FROM_LAUNCH" for
# each phase to $work/split.
marked_launch() {
    rm -f -- "$work/marks"
    launch "$1" "$marks_library"
    close_program
    local phase at
    while read -r phase at; do
        printf '%s %s %s\n' "$2" "$phase" "$((at - start_us))"
    done <"$work/marks" >>"$work/split"
    printf '%s mapped %s\n' "$2" "$elapsed_us" >>"$work/split"
}

# Prints the median of each phase of program NAME in milliseconds from launch, "-" for a phase it never reached.
split_row() {
    local phase median
    local -a values
    printf '  %-15s' "$1"
    for phase in $phases; do
        mapfile -t values < <(awk -v p="$1" -v f="$phase" '$1 == p && $2 == f { print $3 }' "$work/split")
        if [ "${#values[@]}" -gt 0 ]; then
            read -r median _ <<<"$(summarise "${values[@]}")"
            printf ' %11.1f' "$median"
        else
            printf ' %11s' -
        fi
    done
    printf '\n'
}

if [ -f "$marks_library" ]; then
    : >"$work/split"
    for _ in $(seq "$runs"); do
        marked_launch "$tallywise" tallywise
        marked_launch "$minimal" minimal_window
    done
fi

launch "$tallywise"
sleep 2
tallywise_rss=$(resident_kib "$pid")
close_program
launch "$minimal"
sleep 2
minimal_rss=$(resident_kib "$pid")
close_program

ratio=$(awk -v a="$tallywise_median" -v b="$minimal_median" 'BEGIN { printf "%.2f", a / b }')
verdict=$(awk -v r="$ratio" 'BEGIN { print (r <= 1.1) ? "met" : "missed" }')

printf '\nlaunch to window mapped, %d runs each (one clock reading costs about %d ns)\n' "$runs" "$clock_ns"
printf '  tallywise       median %7.1f ms   best %7.1f ms\n' "$tallywise_median" "$tallywise_best"
printf '  minimal_window  median %7.1f ms   best %7.1f ms\n' "$minimal_median" "$minimal_best"
printf '  ratio of medians %s (goal at most 1.1: %s)\n' "$ratio" "$verdict"
if [ -f "$marks_library" ]; then
    printf 'split of start-up, %d further runs each with %s preloaded: ms from launch, medians\n' "$runs" \
        "$(basename -- "$marks_library")"
    printf '  %-15s' ''
    for phase in $phases; do printf ' %11s' "$phase"; done
    printf '\n'
    split_row tallywise
    split_row minimal_window
else
    printf 'split of start-up skipped: no %s\n' "$marks_library"
fi
printf 'resident memory of the idle window after 2 s\n'
printf '  tallywise       %6d KiB\n' "$tallywise_rss"
printf '  minimal_window  %6d KiB\n' "$minimal_rss"
