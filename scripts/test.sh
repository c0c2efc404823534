#!/usr/bin/env bash
# Installs what is missing, builds Tallywise and runs every test.
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
cd "$root/build"
ctest --output-on-failure -j "$(nproc)"
