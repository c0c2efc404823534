#!/usr/bin/env bash
# qt-windows.sh ARCH: provides a static Qt 6.4.2 for MinGW-w64 for ARCH (x86_64 or i686)
# and prints its folder, the one whose lib/cmake/Qt6/qt.toolchain.cmake a Windows build
# uses. Debian ships no Qt for MinGW, so it comes from, in this order:
#   - TALLYWISE_QT_WINDOWS: a Qt folder (used where it is) or a tarball of one;
#   - the ready build ../shared/toolchains/qt-6.4.2-mingw-ARCH-static.tar.xz beside the
#     project;
#   - otherwise Debian's own qt6-base source package, built here (over an hour).
# A tarball is unpacked, or the source built, once into the cache
# ${XDG_CACHE_HOME:-~/.cache}/tallywise/qt-ARCH, and reused after that.
# Progress goes to stderr; only the folder goes to stdout.
set -euo pipefail

arch=${1:-}
case $arch in
x86_64 | i686) ;;
*) echo "Usage: $0 x86_64|i686" >&2; exit 2 ;;
esac

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=scripts/packages.sh
source "$root/scripts/packages.sh"
# shellcheck source=scripts/qt_mingw.sh
source "$root/scripts/qt_mingw.sh"
exec 3>&1 1>&2

cache=${XDG_CACHE_HOME:-$HOME/.cache}/tallywise
prefix=$cache/qt-$arch
# Written last, so an unpack or a build that was cut short is not taken as done.
ready=$prefix/.tallywise-ready
ready_build=$root/../shared/toolchains/qt-$qt_mingw_version-mingw-$arch-static.tar.xz

# What a Windows build with this Qt needs on the host: the MinGW-w64 compilers whose
# standard library has threads, and Debian's host Qt tools of the same version (moc,
# uic, rcc).
install_packages cmake ninja-build xz-utils "g++-mingw-w64-${arch//_/-}-posix" \
                 "binutils-mingw-w64-${arch//_/-}" qt6-base-dev qt6-base-dev-tools

# unpack TARBALL: the tarball's one folder qt-ARCH becomes the cache's.
unpack() {
  local tarball=$1 scratch
  echo "Unpacking $tarball into $prefix"
  mkdir -p "$cache"
  scratch=$(mktemp -d "$cache/unpack.XXXXXX")
  tar -C "$scratch" -xJf "$tarball"
  rm -rf "$prefix"
  mv "$scratch/qt-$arch" "$prefix"
  rm -rf "$scratch"
  touch "$ready"
}

# mend FILE FROM TO COUNT: replaces the line FROM by TO in FILE, where it must occur
# exactly COUNT times, so a source that differs from the one the recipe knows stops here.
mend() {
  local file=$1 from=$2 to=$3 count=$4 found
  found=$(grep -cxF "$from" "$file" || true)
  if [ "$found" -ne "$count" ]; then
    echo "$file: expected $count lines '$from', found $found" >&2
    exit 1
  fi
  FROM=$from TO=$to perl -i -pe 'chomp; $_ = $ENV{TO} if $_ eq $ENV{FROM}; $_ .= "\n"' "$file"
}

# fetch_source: Debian's qt6-base source, mended for a Windows build, in $source_dir.
fetch_source() {
  local apt_dir=$cache/apt codename
  [ -f "$source_dir/.tallywise-mended" ] && return 0
  install_packages dpkg-dev libwine-dev perl
  # A deb-src line of our own, so the system's apt sources stay as they are.
  codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/archives/partial" "$apt_dir/sources.list.d"
  echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian $codename main" \
    >"$apt_dir/sources.list"
  local apt_options=(-o "Dir::Etc::SourceList=$apt_dir/sources.list"
                     -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
                     -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir")
  apt-get "${apt_options[@]}" update
  rm -rf "$source_parent"
  mkdir -p "$source_parent"
  (cd "$source_parent" && apt-get "${apt_options[@]}" source "qt6-base=$qt_mingw_source_version")

  # Debian's +dfsg source drops the Wintab header the Windows platform plugin includes.
  # Wine's LGPL wintab.h and pktdef.h stand in for it, behind a wintab.h that supplies
  # what Wine's own headers would around them.
  local wintab=$source_dir/src/3rdparty/wintab
  mkdir -p "$wintab"
  cp /usr/include/wine/wine/windows/wintab.h "$wintab/wine_wintab.h"
  cp /usr/include/wine/wine/windows/pktdef.h "$wintab/pktdef.h"
  cat >"$wintab/wintab.h" <<'EOF'
/* Stand-in for the Wintab header: Wine's LGPL wintab.h (wine_wintab.h) with the
   definitions Wine's own windows.h would give it. */
#ifndef TALLYWISE_WINTAB_STAND_IN_H
#define TALLYWISE_WINTAB_STAND_IN_H
#include <windows.h>
#ifdef UNICODE
#define DECL_WINELIB_TYPE_AW(type) typedef type##W type;
#else
#define DECL_WINELIB_TYPE_AW(type) typedef type##A type;
#endif
#include "wine_wintab.h"
#define API WINAPI
#endif
EOF

  # With OpenGL and Direct2D off, two conditions of the Windows platform plugin use a
  # feature that is not there.
  local windows=$source_dir/src/plugins/platforms/windows
  mend "$windows/qwindowsintegration.cpp" '#if QT_CONFIG(directwrite3)' \
       '#if QT_CONFIG(directwrite3) && QT_CONFIG(direct2d)' 2
  local line
  line=$(grep -n 'isSoftwareGl' "$windows/qwindowswindow.cpp" | head -n 1 | cut -d: -f1)
  # Only the condition inside isSoftwareGl, the first one after its definition.
  line=$(awk -v from="$line" 'NR > from && $0 == "#if QT_CONFIG(dynamicgl)" { print NR; exit }' \
         "$windows/qwindowswindow.cpp")
  [ -n "$line" ] || { echo "qwindowswindow.cpp: no dynamicgl condition in isSoftwareGl" >&2; exit 1; }
  sed -i "${line}s/.*/#if QT_CONFIG(dynamicgl) \&\& QT_CONFIG(opengl)/" "$windows/qwindowswindow.cpp"
  touch "$source_dir/.tallywise-mended"
}

# build_from_source: Qt's base module as a static MinGW build, installed into the cache.
build_from_source() {
  local build=$cache/qt-build-$arch
  echo "No ready Qt for MinGW $arch: building it from Debian's qt6-base source (over an hour)"
  fetch_source
  rm -rf "$prefix"
  mingw_configure "$arch" --qt-host -S "$source_dir" -B "$build" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF \
    -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_opengl=OFF -DFEATURE_vulkan=OFF \
    -DFEATURE_direct2d=OFF -DFEATURE_testlib=ON -DFEATURE_gui=ON -DFEATURE_widgets=ON \
    -DFEATURE_icu=OFF -DFEATURE_zstd=OFF -DFEATURE_jpeg=OFF -DFEATURE_androiddeployqt=OFF \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_pcre2=OFF \
    -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_freetype=OFF -DFEATURE_freetype=ON \
    -DFEATURE_system_doubleconversion=OFF -DFEATURE_system_jpeg=OFF
  cmake --build "$build" -j "$(nproc)"
  cmake --install "$build"
  touch "$ready"
  rm -rf "$build"
}

source_parent=$cache/qt6-base-source
source_dir=$source_parent/qt6-base-${qt_mingw_source_version%-*}

if [ -n "${TALLYWISE_QT_WINDOWS:-}" ] && [ -d "$TALLYWISE_QT_WINDOWS" ]; then
  if [ ! -f "$TALLYWISE_QT_WINDOWS/lib/cmake/Qt6/qt.toolchain.cmake" ]; then
    echo "TALLYWISE_QT_WINDOWS=$TALLYWISE_QT_WINDOWS holds no Qt (no lib/cmake/Qt6/qt.toolchain.cmake)" >&2
    exit 1
  fi
  prefix=$(cd "$TALLYWISE_QT_WINDOWS" && pwd)
elif [ -f "$ready" ]; then
  echo "Qt for MinGW $arch: $prefix (unpacked or built before)"
elif [ -n "${TALLYWISE_QT_WINDOWS:-}" ]; then
  unpack "$TALLYWISE_QT_WINDOWS"
elif [ -f "$ready_build" ]; then
  unpack "$ready_build"
else
  build_from_source
fi
echo "$prefix" >&3
