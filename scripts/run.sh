#!/usr/bin/env bash
# Installs what is missing, builds Tallywise and starts it.
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
if [ -x "$root/build/app/tallywise" ]; then
  exec "$root/build/app/tallywise"
fi
echo "Built the rename engine in $root/build; the window is not part of this build yet."
