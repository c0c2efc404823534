#!/usr/bin/env bash
# Builds the program for Windows, Tallywise.exe with its about page beside it, for x86_64
# (PE32+) and i686 (PE32) into build-windows-ARCH/program/. Each is linked statically
# with a static Qt for MinGW (scripts/qt-windows.sh) and checked to be a Windows GUI
# program of its architecture that imports only DLLs every Windows has.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=scripts/packages.sh
source "$root/scripts/packages.sh"
# shellcheck source=scripts/version.sh
source "$root/scripts/version.sh"
# shellcheck source=scripts/qt_mingw.sh
source "$root/scripts/qt_mingw.sh"
install_packages file dpkg-dev

version=$(project_version)
# The DLLs of Windows itself (names in any case); anything else would have to lie beside
# the program.
system_dlls='^(advapi32|authz|comdlg32|d3d11|d3d9|dwmapi|dxgi|gdi32|imm32|kernel32|msvcrt|netapi32|ole32|oleaut32|shcore|shell32|shlwapi|user32|userenv|uxtheme|version|winmm|ws2_32|wtsapi32|api-ms-win-core-[a-z0-9-]+)\.dll$'

# build ARCH: configures against the static Qt for MinGW and builds the program only.
build() {
  local arch=$1 qt
  local build="$root/build-windows-$arch/program"
  qt=$("$root/scripts/qt-windows.sh" "$arch")
  echo "== Windows $arch: Tallywise.exe in $build (Qt: $qt)"
  mingw_configure "$arch" --qt "$qt" -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_TESTING=OFF >/dev/null
  cmake --build "$build" -j "$(nproc)" --target tallywise
}

# check ARCH FILE-DESCRIPTION: the program is a Windows GUI program of that kind, with its
# version record and about page, importing system DLLs only.
check() {
  local arch=$1 expected=$2
  local program="$root/build-windows-$arch/program/Tallywise.exe" description texts dll status=0
  description=$(file -b "$program")
  echo "Tallywise.exe ($arch): $description, $(stat -c %s "$program") bytes"
  # shellcheck disable=SC2254 # the expected description is a pattern
  case $description in
  $expected) ;;
  *) echo "FAIL: not a $arch Windows GUI program" >&2; status=1 ;;
  esac
  # The version record's strings are UTF-16, each name followed by its value.
  texts=$(strings -e l "$program")
  if [[ $texts != *$'\nProductName\nTallywise\n'* || $texts != *$'\nProductVersion\n'"$version.0"$'\n'* ]]; then
    echo "FAIL: no version record Tallywise $version.0" >&2
    status=1
  fi
  [ -f "$(dirname "$program")/about.html" ] || { echo "FAIL: no about.html beside it" >&2; status=1; }
  while read -r dll; do
    [[ ${dll,,} =~ $system_dlls ]] || { echo "FAIL: needs $dll beside it" >&2; status=1; }
  done < <("$arch-w64-mingw32-objdump" -p "$program" | sed -n 's/^\s*DLL Name: //p')
  return "$status"
}

build x86_64
build i686
check x86_64 'PE32+ executable (GUI) x86-64*'
check i686 'PE32 executable (GUI) Intel 80386*'
