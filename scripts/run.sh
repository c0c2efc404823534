#!/usr/bin/env bash
# Installs what is missing, builds Tallywise and starts it.
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
exec "$root/build/app/tallywise"
