# shellcheck shell=bash
# A Wine prefix of a run's own, for the scripts that run Windows programs under Wine:
# the environment every such run has, making the prefix afresh, and ending what runs in it.

# The environment of every Wine run here, as NAME=VALUE words: 64-bit Windows; no debug
# output; neither Mono nor Gecko, whose installers would ask on screen and which nothing
# here needs; and no menu builder, which would copy the Start-menu entries of what is
# installed into the Linux user's own menu.
wine_environment=(WINEARCH=win64 WINEDEBUG=-all 'WINEDLLOVERRIDES=mscoree,mshtml=;winemenubuilder.exe=d')

# wine_prefix_arch ARCH: the Windows of the prefixes made after it: win64 (as at first) or
# win32, 32-bit Windows, in which 32-bit Wine runs the i686 program as its own system.
wine_prefix_arch() {
  wine_environment[0]=WINEARCH=$1
}

# wine_arch_of PROGRAM: the prefix's Windows for a Windows program: win64 for a 64-bit one
# (PE32+), win32 for a 32-bit one.
wine_arch_of() {
  case $(file -b -- "$1") in
  PE32+*) echo win64 ;;
  *) echo win32 ;;
  esac
}

# wine_prefix_make FOLDER [RUNNER...]: makes a fresh Wine prefix in FOLDER, removing
# whatever was there, and waits until Wine has set it up. Wine runs with wine_environment
# and WINEPREFIX=FOLDER, through RUNNER when given (a command prefix, such as one that runs
# it as another user); its output shows only when it fails.
wine_prefix_make() {
  local folder=$1 log status=0
  shift
  rm -rf -- "$folder"
  # A file, not a pipe: the Wine server that wineboot starts would hold a pipe open.
  log=$(mktemp "${TMPDIR:-/tmp}/wine-prefix-log.XXXXXX")
  "$@" env WINEPREFIX="$folder" "${wine_environment[@]}" wineboot --init >"$log" 2>&1 &&
    "$@" env WINEPREFIX="$folder" "${wine_environment[@]}" wineserver -w >>"$log" 2>&1 || status=$?
  if [ "$status" -ne 0 ]; then
    cat -- "$log" >&2
    echo "wine_prefix: no Wine prefix made in $folder (status $status)" >&2
  fi
  rm -f -- "$log"
  return "$status"
}

# wine_prefix_start FOLDER: makes a fresh Wine prefix in FOLDER, as wine_prefix_make does,
# and exports WINEPREFIX=FOLDER with wine_environment for the wine commands that follow.
wine_prefix_start() {
  export WINEPREFIX="$1" "${wine_environment[@]}"
  wine_prefix_make "$1"
}

# wine_prefix_end [RUNNER...]: ends the Wine server of the prefix in WINEPREFIX (given in
# RUNNER's environment or exported), and with it every Windows program started in it.
wine_prefix_end() {
  "$@" wineserver -k >/dev/null 2>&1 || true
}
