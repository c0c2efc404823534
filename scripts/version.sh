# shellcheck shell=bash
# The project's version, written in one place: the top CMakeLists.txt's project(). Sourced
# by the scripts that name it.

# project_version: prints the version in the top CMakeLists.txt's project(); fails when
# there is none.
project_version() {
  local lists version
  lists=$(dirname "${BASH_SOURCE[0]}")/../CMakeLists.txt
  version=$(sed -n 's/^project(Tallywise VERSION \([0-9.]*\).*/\1/p' "$lists")
  if [ -z "$version" ]; then
    echo "no version in $lists's project()" >&2
    return 1
  fi
  printf '%s\n' "$version"
}
