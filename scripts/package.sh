#!/usr/bin/env bash
# Builds the Debian package dist/tallywise_<version>_<arch>.deb with CPack, from the build
# in build/ (made or brought up to date first).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=scripts/setup.sh
source "$root/scripts/setup.sh"
# dpkg-shlibdeps finds the package's dependencies from the program's shared libraries.
install_build_packages dpkg-dev file
build_tallywise "$root/build"

rm -rf "$root/build/packages"
(cd "$root/build" && cpack -G DEB -B "$root/build/packages" >/dev/null)
mkdir -p "$root/dist"
for package in "$root"/build/packages/*.deb; do
  cp -- "$package" "$root/dist/"
  echo "package: dist/$(basename "$package")"
done
