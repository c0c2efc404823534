#!/usr/bin/env bash
# package-windows.sh [--check]: packages the Windows program for users. It runs
# scripts/build-windows.sh (which only brings the programs up to date when they are built),
# then makes, for i686 and x86_64, dist/Tallywise-VERSION-win32.zip and -win64.zip (the
# stripped Tallywise.exe, about.html, the licence, and Qt's LGPL notice with the LGPL and
# GPL texts and Qt's copyright record) and an NSIS installer of the same files,
# dist/Tallywise-VERSION-win32-setup.exe and -win64-setup.exe.
# With --check it then checks the zips' contents and, in a fresh Wine prefix of its own,
# installs the win64 installer silently, checks the files, the Start-menu entry and the
# Add/Remove Programs entry, uninstalls silently and checks they are gone, while the 32-bit
# Tallywise installed beside it stays whole. Where the kernel runs 32-bit programs
# (scripts/wine32.sh), that is the real win32 installer's, run under 32-bit Wine in the same
# prefix and then uninstalled in turn; elsewhere it is a stand-in of its files and entries,
# and the win32 installer is only checked to be a 32-bit Windows program.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=scripts/packages.sh
source "$root/scripts/packages.sh"
# shellcheck source=scripts/version.sh
source "$root/scripts/version.sh"
# shellcheck source=scripts/qt_mingw.sh
source "$root/scripts/qt_mingw.sh"
# shellcheck source=scripts/wine_prefix.sh
source "$root/scripts/wine_prefix.sh"
# shellcheck source=scripts/wine32.sh
source "$root/scripts/wine32.sh"

case ${1:-} in
--check) check=true ;;
"") check=false ;;
*) echo "Usage: $0 [--check]" >&2; exit 2 ;;
esac

install_packages zip unzip nsis file binutils-mingw-w64-x86-64 binutils-mingw-w64-i686 libqt6core6
win32_runs=false
if [ "$check" = true ]; then
  install_packages wine wine64
  if runs_32bit_programs; then
    install_wine32
    win32_runs=true
  fi
  # An install of 32-bit Wine may make the locales anew.
  ensure_locale en_US.UTF-8
fi

version=$(project_version)
copyright=$(grep -m 1 '^Copyright ' "$root/LICENSE")
dist=$root/dist
qt_copyright=/usr/share/doc/libqt6core6/copyright
# What the zip's folder and the installed folder hold besides the uninstaller.
files=(Tallywise.exe about.html LICENSE.txt Qt-notice.txt Qt-copyright.txt LGPL-3.txt GPL-3.txt)

# crlf: copies stdin to stdout with Windows line ends, which Notepad before Windows 10
# needs to show the lines as lines.
crlf() {
  sed 's/\r\?$/\r/'
}

# package ARCH NAME: the zip and the installer for ARCH, named NAME (win32 or win64).
package() {
  local arch=$1 name=$2
  local program=$root/build-windows-$arch/program
  local stage=$root/build-windows-$arch/package/Tallywise-$version-$name
  local zip=$dist/Tallywise-$version-$name.zip setup=$dist/Tallywise-$version-$name-setup.exe
  echo "== $name: $(basename "$zip") and $(basename "$setup")"
  rm -rf "$stage" "$zip" "$setup"
  mkdir -p "$stage" "$dist"
  cp "$program/Tallywise.exe" "$program/about.html" "$stage/"
  "$arch-w64-mingw32-strip" "$stage/Tallywise.exe"
  echo "Tallywise.exe: $(stat -c %s "$program/Tallywise.exe") bytes, stripped $(stat -c %s "$stage/Tallywise.exe") bytes"
  crlf <"$root/LICENSE" >"$stage/LICENSE.txt"
  sed -e "s/@VERSION@/$version/g" -e "s/@QT_ARCH@/$arch/g" -e "s/@QT_VERSION@/$qt_mingw_version/g" \
      -e "s/@QT_SOURCE_VERSION@/$qt_mingw_source_version/g" \
      -e "s/@QT_SOURCE_VERSION_URL@/${qt_mingw_source_version//+/%2B}/g" \
      "$root/packaging/windows/Qt-notice.txt.in" | crlf >"$stage/Qt-notice.txt"
  # Debian's record of who holds the copyright of each part of qt6-base's source, the
  # bundled third-party code included, with each licence's text.
  crlf <"$qt_copyright" >"$stage/Qt-copyright.txt"
  crlf </usr/share/common-licenses/LGPL-3 >"$stage/LGPL-3.txt"
  crlf </usr/share/common-licenses/GPL-3 >"$stage/GPL-3.txt"
  (cd "$(dirname "$stage")" && zip -qrX "$zip" "$(basename "$stage")")
  makensis -V2 -WX -DVERSION="$version" -DCOPYRIGHT="$copyright" -DARCH="$name" -DSTAGE="$stage" -DOUTFILE="$setup" \
    "$root/packaging/windows/tallywise.nsi"
  echo "$(basename "$zip"): $(stat -c %s "$zip") bytes"
  echo "$(basename "$setup"): $(stat -c %s "$setup") bytes, $(file -b "$setup")"
}

status=0
# expect DESCRIPTION COMMAND...: prints "ok: DESCRIPTION" when the command succeeds, and
# otherwise a failure, which fails the check at the end.
expect() {
  local description=$1
  shift
  if "$@"; then
    echo "ok: $description"
  else
    echo "FAIL: $description" >&2
    status=1
  fi
}

# matches TEXT PATTERN: the text matches the shell pattern.
# shellcheck disable=SC2317 # called through expect
matches() {
  # shellcheck disable=SC2053 # the pattern is one
  [[ $1 == $2 ]]
}

# The registry's 64-bit view is named in every query: where 32-bit Wine is installed, the
# wine command runs the 32-bit reg, which would see the 32-bit view.

# key_absent KEY [VIEW]: the Wine prefix's registry has no key KEY in VIEW, /reg:64 unless
# given (/reg:32).
# shellcheck disable=SC2317 # called through expect
key_absent() {
  ! wine reg query "$1" "${2:-/reg:64}" >/dev/null 2>&1
}

# registry_text KEY NAME: the text value NAME of KEY in the Wine prefix's registry.
registry_text() {
  wine reg query "$1" /reg:64 /v "$2" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$2 \+REG_SZ \+//p"
}

# registry_default KEY: the default (unnamed) text value of KEY in the Wine prefix's registry.
registry_default() {
  wine reg query "$1" /reg:64 /ve 2>/dev/null | tr -d '\r' | sed -n 's/^ *(Default) \+REG_SZ \+//p'
}

# check_zip NAME: the zip holds exactly the files in one folder named after it.
check_zip() {
  local name=$1 folder=Tallywise-$version-$1 listed expected
  listed=$(unzip -Z1 "$dist/$folder.zip" | sort)
  expected=$(printf '%s\n' "$folder/" "${files[@]/#/$folder/}" | sort)
  expect "$folder.zip holds $folder/ with ${files[*]}" [ "$listed" = "$expected" ]
}

# check_installer: installs and uninstalls the win64 installer silently under Wine in a
# fresh prefix, checking what comes and goes.
check_installer() {
  local setup=$dist/Tallywise-$version-win64-setup.exe
  unset DISPLAY WAYLAND_DISPLAY
  trap wine_prefix_end EXIT
  wine_prefix_start "$root/build-windows-x86_64/installer-prefix"

  local folder="$WINEPREFIX/drive_c/Program Files/Tallywise"
  local shortcut="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Tallywise.lnk"
  local key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tallywise' file
  local stage=$root/build-windows-x86_64/package/Tallywise-$version-win64
  # The 32-bit program installed beside it: its folder, Start-menu entry and entry in the
  # 32-bit registry view. The win64 installer and uninstaller must leave all of it.
  local folder32="$WINEPREFIX/drive_c/Program Files (x86)/Tallywise"
  local shortcut32="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Tallywise (32-bit).lnk"
  local setup32=$dist/Tallywise-$version-win32-setup.exe
  local stage32=$root/build-windows-i686/package/Tallywise-$version-win32 program32
  if [ "$win32_runs" = true ]; then
    echo "== $(basename "$setup32") /S under 32-bit Wine (prefix $WINEPREFIX)"
    expect "the win32 installer ends with 0" wine "$setup32" /S
    wineserver -w
    for file in "${files[@]}"; do
      expect "installed: C:\\Program Files (x86)\\Tallywise\\$file" cmp -s "$stage32/$file" "$folder32/$file"
    done
    expect "Start-menu entry Tallywise (32-bit).lnk points at C:\\Program Files (x86)\\Tallywise\\Tallywise.exe" \
      grep -qxF 'C:\Program Files (x86)\Tallywise\Tallywise.exe' <(strings "$shortcut32" 2>/dev/null)
    program32=$stage32/Tallywise.exe
  else
    echo "SKIP: the win32 installer under 32-bit Wine: $no_32bit_reason; a stand-in of what it installs is used"
    mkdir -p "$folder32" "$(dirname "$shortcut32")"
    printf '32-bit' >"$folder32/Tallywise.exe"
    printf '32-bit' >"$shortcut32"
    wine reg add "$key" /reg:32 /v DisplayName /d 'Tallywise (32-bit)' /f >/dev/null
    program32=$(mktemp "${TMPDIR:-/tmp}/tallywise-32bit.XXXXXX")
    printf '32-bit' >"$program32"
  fi
  local verb
  for verb in 'Directory\shell\Tallywise' 'Directory\Background\shell\Tallywise'; do
    expect "before: no Explorer's menu entry $verb" key_absent "HKLM\\Software\\Classes\\$verb"
  done
  echo "== $(basename "$setup") /S under Wine (prefix $WINEPREFIX)"
  expect "the installer ends with 0" wine "$setup" /S
  wineserver -w
  for file in "${files[@]}"; do
    expect "installed: C:\\Program Files\\Tallywise\\$file" cmp -s "$stage/$file" "$folder/$file"
  done
  expect "installed: C:\\Program Files\\Tallywise\\uninstall.exe" [ -f "$folder/uninstall.exe" ]
  expect "Start-menu entry Tallywise.lnk points at C:\\Program Files\\Tallywise\\Tallywise.exe" \
    grep -qxF 'C:\Program Files\Tallywise\Tallywise.exe' <(strings "$shortcut" 2>/dev/null)
  expect "Add/Remove Programs: DisplayName Tallywise" \
    [ "$(registry_text "$key" DisplayName)" = Tallywise ]
  expect "Add/Remove Programs: DisplayVersion $version" \
    [ "$(registry_text "$key" DisplayVersion)" = "$version" ]
  expect "Add/Remove Programs: UninstallString \"C:\\Program Files\\Tallywise\\uninstall.exe\"" \
    [ "$(registry_text "$key" UninstallString)" = '"C:\Program Files\Tallywise\uninstall.exe"' ]

  for verb in 'Directory\shell\Tallywise' 'Directory\Background\shell\Tallywise'; do
    expect "Explorer's menu: $verb reads \"Rename with Tallywise\"" \
      [ "$(registry_default "HKLM\\Software\\Classes\\$verb")" = 'Rename with Tallywise' ]
  done
  expect "Explorer's menu of a folder starts \"C:\\Program Files\\Tallywise\\Tallywise.exe\" \"%1\"" \
    [ "$(registry_default 'HKLM\Software\Classes\Directory\shell\Tallywise\command')" = '"C:\Program Files\Tallywise\Tallywise.exe" "%1"' ]
  expect "Explorer's menu of a folder's background starts it with \"%V\"" \
    [ "$(registry_default 'HKLM\Software\Classes\Directory\Background\shell\Tallywise\command')" = '"C:\Program Files\Tallywise\Tallywise.exe" "%V"' ]

  echo "== uninstall.exe /S under Wine"
  # The uninstaller starts a copy of itself from the temporary folder and returns at once;
  # the Wine server waits for that copy too.
  expect "the uninstaller ends with 0" wine "C:\\Program Files\\Tallywise\\uninstall.exe" /S
  wineserver -w
  expect "removed: C:\\Program Files\\Tallywise with every file in it" [ ! -e "$folder" ]
  expect "removed: the Start-menu entry" [ ! -e "$shortcut" ]
  expect "removed: the Add/Remove Programs entry" key_absent "$key"
  for verb in 'Directory\shell\Tallywise' 'Directory\Background\shell\Tallywise'; do
    expect "removed: Explorer's menu entry $verb" key_absent "HKLM\\Software\\Classes\\$verb"
  done
  expect "kept: the 32-bit program's folder" cmp -s "$program32" "$folder32/Tallywise.exe"
  expect "kept: the 32-bit program's Start-menu entry" [ -f "$shortcut32" ]
  expect "kept: the 32-bit program's Add/Remove Programs entry" \
    [ "$(wine reg query "$key" /reg:32 /v DisplayName 2>/dev/null | tr -d '\r' | sed -n 's/^ *DisplayName \+REG_SZ \+//p')" = 'Tallywise (32-bit)' ]
  [ "$win32_runs" = true ] || { rm -f -- "$program32"; return; }

  echo "== the win32 uninstall.exe /S under 32-bit Wine"
  expect "the win32 uninstaller ends with 0" wine "C:\\Program Files (x86)\\Tallywise\\uninstall.exe" /S
  wineserver -w
  expect "removed: C:\\Program Files (x86)\\Tallywise with every file in it" [ ! -e "$folder32" ]
  expect "removed: the 32-bit Start-menu entry" [ ! -e "$shortcut32" ]
  expect "removed: the 32-bit Add/Remove Programs entry" key_absent "$key" /reg:32
}

bash "$root/scripts/build-windows.sh"
package i686 win32
package x86_64 win64

[ "$check" = true ] || exit 0
echo "== check: zips"
check_zip win32
check_zip win64
echo "== check: installers"
expect "Tallywise-$version-win32-setup.exe is a 32-bit Windows program" \
  matches "$(file -b "$dist/Tallywise-$version-win32-setup.exe")" 'PE32 executable (GUI) Intel 80386*'
expect "Tallywise-$version-win64-setup.exe is a 64-bit Windows program" \
  matches "$(file -b "$dist/Tallywise-$version-win64-setup.exe")" 'PE32+ executable (GUI) x86-64*'
check_installer
exit "$status"
