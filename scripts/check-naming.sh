#!/usr/bin/env bash
# Fails when a name in the project's C++ sources breaks the naming rule of
# docs/architecture.md, as the .clang-tidy files state it. clang-tidy reads each source
# with the build's own flags, from a build tree of its own (build-naming/) that is only
# configured: nothing is compiled.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=scripts/setup.sh
source "$root/scripts/setup.sh"
install_build_packages clang-tidy

build="$root/build-naming"
config=RelWithDebInfo
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="$config" \
  -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
# Tests include the moc output of their own file. The step that writes it runs here
# directly: through the build it would first compile every library the target links.
find "$build" -name AutogenInfo.json -print0 |
  xargs -0 -P "$(nproc)" -I{} cmake -E cmake_autogen {} "$config"

# Every source of the project that the build compiles, not the files it generates; their
# own headers are checked with them, Qt's and the system's are not.
mapfile -t sources < <(sed -n 's/^ *"file": "\(.*\)",\{0,1\}$/\1/p' "$build/compile_commands.json" |
  grep -v "^$build/" | grep "^$root/")
report="$build/naming.log"
if ! printf '%s\0' "${sources[@]}" |
    xargs -0 -n 1 -P "$(nproc)" clang-tidy -p "$build" --quiet \
      --header-filter="^$root/(app|bench|engine|metadata|platform|tests|ui)/" >"$report" 2>/dev/null; then
  # A header's names are reported once for each source that includes it.
  grep -E ': (error|warning): ' "$report" | sort -u >&2 || true
  echo "naming: names above break the rule in docs/architecture.md (full report: $report)" >&2
  exit 1
fi
echo "naming: ${#sources[@]} sources follow the naming rule"
