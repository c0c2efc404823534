#!/usr/bin/env bash
# Installs what building and running Tallywise take where it is missing, builds the program
# alone (not its tests and benchmarks) and starts it.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=scripts/setup.sh
source "$root/scripts/setup.sh"
# shellcheck disable=SC2119 # nothing besides
install_build_packages
build_tallywise --target tallywise "$root/build"
exec "$root/build/app/tallywise"
