#!/usr/bin/env bash
# Fails when shellcheck finds a fault in a shell script of the repository: every file
# named *.sh and every one whose first line runs a shell (such as .ci/run). Files that a
# script sources are checked with it, found as its source directives name them, from the
# repository root.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

# shellcheck source=scripts/packages.sh
source "$root/scripts/packages.sh"
install_packages shellcheck

scripts=()
while IFS= read -r -d '' file; do
  if [[ $file == *.sh ]] || head -n 1 -- "$file" 2>/dev/null | grep -qE '^#!.*[/ ](ba|da)?sh( |$)'; then
    scripts+=("$file")
  fi
done < <(git ls-files -z --cached --others --exclude-standard)
shellcheck --external-sources "${scripts[@]}"
echo "shellcheck: ${#scripts[@]} shell scripts pass"
