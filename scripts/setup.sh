# Installs what the build needs and builds Tallywise. Sourced by run.sh, test.sh and
# fuzz.sh, which may set first: build_dir (a folder under the root; build by default),
# cmake_args (more configure options), extra_packages, and build_target (one target
# instead of all).
set -euo pipefail
build_dir=${build_dir:-build}
[ -n "${cmake_args+set}" ] || cmake_args=()
[ -n "${extra_packages+set}" ] || extra_packages=()

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=scripts/packages.sh
source "$root/scripts/packages.sh"
# The build's, then what the tests run the program in and with.
install_packages "${build_packages[@]}" locales \
                 xvfb xauth xdotool xclip openbox x11-utils imagemagick dosfstools fusefat \
                 qt6-wayland weston desktop-file-utils appstream \
                 dbus-daemon at-spi2-core python3-pyatspi \
                 "${extra_packages[@]}"
# What most desktops run; the tests and benchmarks list folders under it.
ensure_locale en_US.UTF-8

cmake -S "$root" -B "$root/$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${cmake_args[@]}" >/dev/null
cmake --build "$root/$build_dir" -j "$(nproc)" ${build_target:+--target "$build_target"}
