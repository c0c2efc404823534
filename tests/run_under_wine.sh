#!/usr/bin/env bash
# run_under_wine.sh PROGRAM [ARGUMENT...]: runs a Windows test program under Wine with the
# test's environment; ctest's emulator for the Windows build. Wine hands no QT_ variable of
# Linux to a Windows program (they would be the host Qt's) but hands WINEQT_NAME on as
# QT_NAME, so each QT_ variable goes as that. Qt writes a test's log to the debugger
# unless stdout is a console; QT_FORCE_STDERR_LOGGING sends it to the output ctest reads.
set -euo pipefail

export QT_FORCE_STDERR_LOGGING=1
for name in $(compgen -e); do
  if [[ $name == QT_* ]]; then
    export "WINE$name=${!name}"
  fi
done
exec wine "$@"
