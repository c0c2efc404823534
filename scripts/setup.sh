# shellcheck shell=bash
# What building Tallywise and running its tests take, and the build itself: functions for
# run.sh, test.sh, fuzz.sh, package.sh, check-package.sh and check-naming.sh, which source
# this file and call them.

# shellcheck source=scripts/packages.sh
source "$(dirname "${BASH_SOURCE[0]}")/packages.sh"

# What configuring and building Tallywise and its tests takes, and what the program needs
# besides to start on a Wayland session (its X11 platform comes with Qt's development files)
# and to show its form in the face it is laid out for (Liberation Sans).
setup_build_packages=(g++ cmake ninja-build pkg-config libgtest-dev qt6-base-dev
                      qt6-base-private-dev libicu-dev qt6-wayland fonts-liberation2)

# What the tests run the program in and with: a private X server with a window manager and
# the tools that drive and picture it, a FAT volume through FUSE, the Wayland compositor
# weston, the AT-SPI bus a screen reader reads the window through, the screen reader Orca
# with the speech it speaks through, and the volumes through FUSE that the network volume
# test mounts: sshfs, smbnetfs, bindfs and exfat-fuse; DejaVu Sans, the face a machine
# without Liberation Sans falls back to, which the form is also tested in; the desktop's
# opener xdg-open, asked for the about page with no browser there; and what the date reader's
# tests make photos and recordings with and read them back by (exiftool, heif-enc, ffmpeg).
setup_test_packages=(locales xvfb xauth xdotool xclip openbox x11-utils imagemagick dosfstools fusefat
                     weston desktop-file-utils appstream dbus-daemon at-spi2-core python3-pyatspi
                     orca speech-dispatcher speech-dispatcher-espeak-ng
                     sshfs smbnetfs bindfs exfat-fuse exfatprogs fonts-dejavu-core xdg-utils
                     libimage-exiftool-perl libheif-examples ffmpeg)
# The servers behind sshfs and smbnetfs, which that test starts itself on 127.0.0.1 and
# stops again: installed never to run as the machine's services.
setup_test_servers=(openssh-server samba)

# install_build_packages [PACKAGE...]: installs what building and running Tallywise take,
# and the packages given, where they are missing.
install_build_packages() {
  install_packages "${setup_build_packages[@]}" "$@"
}

# install_test_packages: installs what the tests run the program in and with, where it is
# missing, and makes the locale en_US.UTF-8, what most desktops run, which the tests and
# benchmarks list folders under.
install_test_packages() {
  install_packages "${setup_test_packages[@]}"
  install_server_packages "${setup_test_servers[@]}"
  ensure_locale en_US.UTF-8
}

# build_tallywise [--target NAME] FOLDER [CMAKE_OPTION...]: configures the build in FOLDER
# (RelWithDebInfo, Ninja) with the options given and builds all of it, or target NAME only.
build_tallywise() {
  local target_option=() top
  if [ "${1:-}" = --target ]; then
    target_option=(--target "$2")
    shift 2
  fi
  local folder=$1
  shift
  top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  cmake -S "$top" -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$folder" -j "$(nproc)" "${target_option[@]}"
}
