#!/usr/bin/env bash
# Builds and tests the program for Windows with MinGW-w64:
#   - the parts that need no Qt (engine/, platform/, ui/paths/, ui/about/ and their
#     tests) for x86_64 and i686; the i686 build is linked and checked to be a 32-bit
#     Windows program, not run (this machine's kernel runs no 32-bit programs);
#   - the whole program and every test suite, Qt-based ones included, for x86_64 with the
#     static Qt for MinGW (scripts/qt-windows.sh), run by ctest under Wine in a fresh Wine
#     prefix of this run's own: the window-free and widget suites, and Tallywise.exe driven
#     end to end in a private X server (tests/e2e/windows_e2e.sh).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=scripts/packages.sh
source "$root/scripts/packages.sh"
# shellcheck source=scripts/qt_mingw.sh
source "$root/scripts/qt_mingw.sh"
# shellcheck source=scripts/wine_prefix.sh
source "$root/scripts/wine_prefix.sh"
install_packages cmake ninja-build file dpkg-dev googletest wine wine64 \
                 g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix \
                 binutils-mingw-w64-x86-64 binutils-mingw-w64-i686 \
                 xvfb xauth xdotool xclip openbox x11-utils imagemagick
# Wine reads the Linux folders' names in the locale's character set: the end-to-end run
# starts it in en_US.UTF-8.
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

build_without_qt x86_64
build_without_qt i686
build_whole x86_64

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
unset DISPLAY WAYLAND_DISPLAY
trap wine_prefix_end EXIT
wine_prefix_start "$root/build-windows-x86_64/wine-prefix"
# Windows shows files whose names begin with a dot; Wine hides them unless told not to.
wine reg add 'HKCU\Software\Wine' /v ShowDotFiles /d Y /f >/dev/null
wineserver -w
# The window-free suites of the build without Qt run again in the whole build, so only
# that one runs here.
status=0
ctest --test-dir "$root/build-windows-x86_64/window" --output-on-failure -j "$(nproc)" || status=$?
"$root/scripts/test-counts.sh" "$root/build-windows-x86_64/window/Testing/Temporary/LastTest.log"
exit "$status"
