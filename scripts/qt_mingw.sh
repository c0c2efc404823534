# shellcheck shell=bash
# Building for Windows with MinGW-w64, with or without the static Qt for it: which Qt, the
# Debian source it is built from, and how CMake is configured for such a build. Sourced by
# qt-windows.sh, build-windows.sh, test-windows.sh and package-windows.sh.

# The Qt that scripts/qt-windows.sh provides, and Debian's qt6-base source it comes from.
# shellcheck disable=SC2034 # read by the scripts that source this file
qt_mingw_version=6.4.2
# shellcheck disable=SC2034
qt_mingw_source_version=6.4.2+dfsg-10

# mingw_configure ARCH [--qt PREFIX | --qt-host] OPTION...: cmake with Ninja for a MinGW-w64
# build for ARCH (x86_64 or i686) with the project's toolchain file; the options give the
# folders (-S, -B) and the rest.
#   --qt PREFIX  a build against the static Qt for MinGW in PREFIX: Qt's toolchain file,
#                which finds that Qt, chained to the project's;
#   --qt-host    a build of Qt itself.
# With either, Debian's host Qt tools of the same version (moc, uic, rcc) stand in for
# the Windows ones, which do not run here.
mingw_configure() {
  local arch=$1 mingw multiarch toolchain host=()
  shift
  mingw=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/cmake/toolchain-mingw.cmake
  toolchain=(-DCMAKE_TOOLCHAIN_FILE="$mingw")
  if [ "${1:-}" = --qt ] || [ "${1:-}" = --qt-host ]; then
    if [ "$1" = --qt ]; then
      toolchain=(-DCMAKE_TOOLCHAIN_FILE="$2/lib/cmake/Qt6/qt.toolchain.cmake"
                 -DQT_CHAINLOAD_TOOLCHAIN_FILE="$mingw")
      shift
    fi
    shift
    multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH) || return
    host=(-DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$multiarch/cmake")
  fi
  cmake -G Ninja "${toolchain[@]}" -DMINGW_TRIPLET="$arch-w64-mingw32" "${host[@]}" "$@"
}
