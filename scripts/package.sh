#!/usr/bin/env bash
# Builds the Debian package dist/tallywise_<version>_<arch>.deb with CPack, from the build
# in build/ (made or brought up to date first).
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
# shellcheck source=scripts/packages.sh
source "$root/scripts/packages.sh"
# dpkg-shlibdeps finds the package's dependencies from the program's shared libraries.
install_packages dpkg-dev file

rm -rf "$root/build/packages"
(cd "$root/build" && cpack -G DEB -B "$root/build/packages" >/dev/null)
mkdir -p "$root/dist"
for package in "$root"/build/packages/*.deb; do
  cp -- "$package" "$root/dist/"
  echo "package: dist/$(basename "$package")"
done
