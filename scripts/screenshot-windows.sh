#!/usr/bin/env bash
# Starts the x86_64 Tallywise.exe that scripts/build-windows.sh built under Wine in a
# private X session, keeps a screenshot of its window at start in
# build-windows-x86_64/screenshots/window.png, and closes it with Alt+F4, which must end
# it with 0. Wine runs in a fresh prefix of this run's own.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=scripts/packages.sh
source "$root/scripts/packages.sh"
install_packages wine wine64 xvfb xauth xdotool openbox x11-utils imagemagick
# shellcheck source=scripts/wine_prefix.sh
source "$root/scripts/wine_prefix.sh"
# shellcheck source=tests/e2e/xvfb_session.sh
source "$root/tests/e2e/xvfb_session.sh"

build="$root/build-windows-x86_64"
program="$build/program/Tallywise.exe"
[ -f "$program" ] || { echo "No $program: run scripts/build-windows.sh first" >&2; exit 1; }
screenshots="$build/screenshots"
mkdir -p "$screenshots"
window_timeout=${TALLYWISE_WINDOW_TIMEOUT:-120}

xvfb_session_start
prefix=$(mktemp -d "${TMPDIR:-/tmp}/tallywise-wine.XXXXXX")
xvfb_session_track_dir "$prefix"
xvfb_session_at_exit wine_prefix_end
wine_prefix_start "$prefix"

started=$(xvfb_session_now_ns)
wine "$program" >"$screenshots/wine.log" 2>&1 &
program_pid=$!
xvfb_session_track_pid "$program_pid"
xvfb_session_wait_until "$window_timeout" xdotool search --onlyvisible --name '^Tallywise v\.' || {
  import -window root "$screenshots/window-failure.png" 2>/dev/null || true
  echo "No Tallywise window within $window_timeout s; see $screenshots/wine.log" >&2
  exit 1
}
echo "Window shown after $((($(xvfb_session_now_ns) - started) / 1000000)) ms"
window=$(xdotool search --onlyvisible --name '^Tallywise v\.' | head -n 1)
# The picture is taken once the window has read the first folder and drawn it.
xvfb_session_wait_still "$window" "$window_timeout" || {
  echo "The window kept changing for $window_timeout s" >&2
  exit 1
}
import -window root "$screenshots/window.png"
echo "Screenshot: $screenshots/window.png"

xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4
status=0
wait "$program_pid" || status=$?
echo "Tallywise.exe ended with $status"
[ "$status" -eq 0 ]
