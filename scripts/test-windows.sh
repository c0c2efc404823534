#!/usr/bin/env bash
# Builds the parts that need no Qt (engine/, platform/, the plain window-free rules and
# their tests) for Windows
# with MinGW-w64, for x86_64 and i686, and runs the x86_64 tests under Wine in a fresh
# Wine prefix of this run's own. The i686 build is linked and checked to be a 32-bit
# Windows program; it is not run (this machine's kernel runs no 32-bit programs).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=scripts/packages.sh
source "$root/scripts/packages.sh"
install_packages cmake ninja-build file googletest wine wine64 \
                 g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix \
                 binutils-mingw-w64-x86-64 binutils-mingw-w64-i686

# build ARCH: GoogleTest from Debian's sources, then the project, both with the
# ARCH cross-compilers, in build-windows-ARCH.
build() {
  local arch=$1
  local build="$root/build-windows-$arch"
  local toolchain=(-DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw.cmake" -DMINGW_TRIPLET="$arch-w64-mingw32")
  echo "== Windows $arch: building in $build"
  cmake -S /usr/src/googletest -B "$build/googletest" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    "${toolchain[@]}" -DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON \
    -DCMAKE_INSTALL_PREFIX="$build/googletest/installed" >/dev/null
  cmake --build "$build/googletest" --target install >/dev/null
  # Tests are listed when ctest runs, never while building, so a build whose programs
  # cannot run here still links.
  cmake -S "$root" -B "$build/tallywise" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "${toolchain[@]}" -DTALLYWISE_WINDOW=OFF \
    -DGTest_DIR="$build/googletest/installed/lib/cmake/GTest" \
    -DCMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE=PRE_TEST >/dev/null
  cmake --build "$build/tallywise" -j "$(nproc)"
}

build x86_64
build i686

echo "== Windows i686: 32-bit programs"
status=0
for program in "$root"/build-windows-i686/tallywise/tests/*/*.exe "$root"/build-windows-i686/tallywise/tests/*/*/*.exe; do
  description=$(file -b "$program")
  echo "$(basename "$program"): $description"
  case $description in
  "PE32 executable"*"Intel 80386"*) ;;
  *) echo "FAIL: $program is not a 32-bit Windows program" >&2; status=1 ;;
  esac
done
[ "$status" -eq 0 ]

echo "== Windows x86_64: tests under Wine"
WINEPREFIX="$root/build-windows-x86_64/wine-prefix"
export WINEPREFIX WINEDEBUG=-all WINEARCH=win64
# No Mono or Gecko: their installers would ask on screen; the tests need neither.
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
rm -rf "$WINEPREFIX"
# Ends this prefix's Wine server, and with it every Windows program of this run.
trap 'wineserver -k 2>/dev/null || true' EXIT
wineboot --init
# Windows shows files whose names begin with a dot; Wine hides them unless told not to.
wine reg add 'HKCU\Software\Wine' /v ShowDotFiles /d Y /f >/dev/null
wineserver -w
# Each test program runs once, in one Windows process, rather than once per test.
cd "$root/build-windows-x86_64/tallywise/tests"
status=0
for program in engine/engine_tests.exe platform/win32/platform_win32_tests.exe \
               resources/version_record_test.exe ui/rules/plain_rules_tests.exe; do
  echo "-- $program"
  wine "$program" || status=1
done
exit "$status"
