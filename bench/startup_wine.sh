#!/usr/bin/env bash
# Start-up time of Tallywise.exe under Wine in a private X session: from `wine` started to the window shown
# (a search for the visible window by its title every 20 ms; xdotool's own --sync waits in steps of half a
# second), in a Wine prefix of the run's own. One
# untimed run first starts the prefix's Wine server and services, as they are running on a desktop already;
# each window is closed with Alt+F4 and must end with status 0. Prints each run and the median.
#
# Usage: startup_wine.sh TALLYWISE_EXE [RUNS]
set -euo pipefail

if [ "$#" -lt 1 ] || [ "$#" -gt 2 ]; then
    printf 'usage: %s TALLYWISE_EXE [RUNS]\n' "$0" >&2
    exit 2
fi
program=$(realpath -- "$1")
runs=${2:-5}
# shellcheck source=scripts/wine_prefix.sh
. "$(dirname -- "$0")/../scripts/wine_prefix.sh"
# shellcheck source=tests/e2e/xvfb_session.sh
. "$(dirname -- "$0")/../tests/e2e/xvfb_session.sh"

xvfb_session_start
prefix=$(mktemp -d "${TMPDIR:-/tmp}/tallywise-startup-wine.XXXXXX")
xvfb_session_track_dir "$prefix"
xvfb_session_at_exit wine_prefix_end
wine_prefix_start "$prefix"

# shown_window: sets window to the program's visible window; fails while there is none.
shown_window() {
    window=$(xdotool search --onlyvisible --name '^Tallywise v\.' 2>/dev/null | head -n 1) && [ -n "$window" ]
}

times=()
for run in $(seq 0 "$runs"); do
    start=$(date +%s%N)
    (cd "$WINEPREFIX/drive_c" && exec wine "$program") >/dev/null 2>&1 &
    pid=$!
    xvfb_session_wait_until 120 shown_window || { printf 'error: run %d showed no window within 120 s\n' "$run" >&2; exit 1; }
    end=$(date +%s%N)
    if [ "$run" -gt 0 ]; then
        times+=($(((end - start) / 1000000)))
        printf 'run %d: %d ms\n' "$run" "${times[-1]}"
    fi
    # Wine shows the window a moment before the window manager takes it, and only then can it be activated.
    xvfb_session_wait_until 30 timeout 1 xdotool windowactivate --sync "$window" ||
        { printf 'error: run %d: the window could not be activated\n' "$run" >&2; exit 1; }
    xdotool key --clearmodifiers alt+F4
    wait "$pid" || { printf 'error: run %d ended with status %d\n' "$run" "$?" >&2; exit 1; }
done
printf 'median of %d: %d ms\n' "$runs" "$(printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p")"
