#!/usr/bin/env bash
# Builds and tests the program for Windows with MinGW-w64:
#   - the parts that need no Qt (engine/, platform/, ui/paths/, ui/about/ and their
#     tests) for x86_64 and i686, linked and checked to be Windows programs of their kind;
#   - the whole program and every test suite, Qt-based ones included, for x86_64 and for
#     i686 with the static Qt for MinGW (scripts/qt-windows.sh), run by ctest under Wine in
#     a fresh Wine prefix of this run's own and of the program's Windows (64-bit or 32-bit):
#     the window-free and widget suites, and Tallywise.exe driven end to end in a private X
#     server (tests/e2e/windows_e2e.sh).
# The i686 suites run under 32-bit Wine, which it installs, where the kernel runs 32-bit
# programs (a tiny one is made and run to find out). Where it does not, the i686 program
# is built all the same, so a break shows everywhere, and one line says why its tests were
# skipped.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=scripts/packages.sh
source "$root/scripts/packages.sh"
# shellcheck source=scripts/qt_mingw.sh
source "$root/scripts/qt_mingw.sh"
# shellcheck source=scripts/wine_prefix.sh
source "$root/scripts/wine_prefix.sh"
# shellcheck source=scripts/wine32.sh
source "$root/scripts/wine32.sh"
install_packages cmake ninja-build file dpkg-dev googletest wine wine64 \
                 g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix \
                 binutils-mingw-w64-x86-64 binutils-mingw-w64-i686 \
                 xvfb xauth xdotool xclip openbox x11-utils imagemagick \
                 libimage-exiftool-perl
i686_runs=true
if runs_32bit_programs; then
  install_wine32
else
  i686_runs=false
fi
# Wine reads the Linux folders' names in the locale's character set: the end-to-end run
# starts it in en_US.UTF-8. Made sure of after every install, which may make the locales anew.
ensure_locale en_US.UTF-8

# googletest ARCH: GoogleTest from Debian's sources, built with the ARCH cross-compilers in
# build-windows-ARCH/googletest; prints the folder of its CMake package.
googletest() {
  local build="$root/build-windows-$1/googletest"
  mingw_configure "$1" -S /usr/src/googletest -B "$build" -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON -DCMAKE_INSTALL_PREFIX="$build/installed" >/dev/null
  cmake --build "$build" --target install >/dev/null
  echo "$build/installed/lib/cmake/GTest"
}

# Tests are listed when ctest runs, never while building, so a build whose programs cannot
# run here still links; ctest runs each program through Wine.
test_options=(-DCMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE=PRE_TEST -DCMAKE_CROSSCOMPILING_EMULATOR="$root/tests/run_under_wine.sh")

# build_without_qt ARCH: the parts that need no Qt and their tests, in
# build-windows-ARCH/tallywise.
build_without_qt() {
  local arch=$1 gtest
  local build="$root/build-windows-$arch/tallywise"
  gtest=$(googletest "$arch")
  echo "== Windows $arch without Qt: building in $build"
  mingw_configure "$arch" -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTALLYWISE_WINDOW=OFF -DGTest_DIR="$gtest" "${test_options[@]}" >/dev/null
  cmake --build "$build" -j "$(nproc)"
}

# build_whole ARCH: the program and every test, the Qt-based ones too, with the static Qt
# for MinGW, in build-windows-ARCH/window.
build_whole() {
  local arch=$1 gtest qt
  local build="$root/build-windows-$arch/window"
  gtest=$(googletest "$arch")
  qt=$("$root/scripts/qt-windows.sh" "$arch")
  echo "== Windows $arch with Qt: building in $build (Qt: $qt)"
  mingw_configure "$arch" --qt "$qt" -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTALLYWISE_WINDOW=ON -DBUILD_TESTING=ON -DGTest_DIR="$gtest" "${test_options[@]}" >/dev/null
  cmake --build "$build" -j "$(nproc)"
}

# run_suites ARCH WINDOWS: every test of the whole ARCH build under Wine, in a fresh
# prefix of that Windows (win64 or win32) in build-windows-ARCH/wine-prefix; the counts
# follow. Fails when a test failed.
run_suites() {
  local arch=$1 status=0
  echo "== Windows $arch: tests under Wine ($2)"
  wine_prefix_arch "$2"
  wine_prefix_start "$root/build-windows-$arch/wine-prefix"
  # Windows shows files whose names begin with a dot; Wine hides them unless told not to.
  wine reg add 'HKCU\Software\Wine' /v ShowDotFiles /d Y /f >/dev/null
  wineserver -w
  # At most four at once: with more window programs under one Wine server, a window
  # suite now and then cannot make its event window ("CreateWindow() for
  # QEventDispatcherWin32 internal window failed") and hangs until its checks time out.
  local jobs
  jobs=$(nproc)
  [ "$jobs" -le 4 ] || jobs=4
  ctest --test-dir "$root/build-windows-$arch/window" --output-on-failure -j "$jobs" || status=$?
  "$root/scripts/test-counts.sh" "$root/build-windows-$arch/window/Testing/Temporary/LastTest.log"
  # shellcheck disable=SC2119 # the prefix's own server, no runner
  wine_prefix_end
  return "$status"
}

build_without_qt x86_64
build_without_qt i686
build_whole x86_64
build_whole i686

echo "== Windows i686: 32-bit programs"
status=0
for program in "$root"/build-windows-i686/tallywise/tests/*/*.exe "$root"/build-windows-i686/tallywise/tests/*/*/*.exe \
               "$root"/build-windows-i686/window/Tallywise.exe; do
  description=$(file -b "$program")
  echo "$(basename "$program"): $description"
  case $description in
  "PE32 executable"*"Intel 80386"*) ;;
  *) echo "FAIL: $program is not a 32-bit Windows program" >&2; status=1 ;;
  esac
done
[ "$status" -eq 0 ]

# The window-free suites of the builds without Qt run again in the whole builds, so only
# those run here.
unset DISPLAY WAYLAND_DISPLAY
trap wine_prefix_end EXIT
status=0
run_suites x86_64 win64 || status=$?
if [ "$i686_runs" = true ]; then
  started=$(date +%s)
  run_suites i686 win32 || status=$?
  echo "Windows i686 under 32-bit Wine: $(($(date +%s) - started)) s"
else
  echo "SKIP: the i686 tests under 32-bit Wine: $no_32bit_reason; the i686 program and its tests were built, not run"
fi
exit "$status"
