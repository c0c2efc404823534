#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer in build-fuzz/, then runs each for a while on its checked-in
# corpus. Inputs that reach new code collect in build-fuzz/corpus/ and are read again on
# the next run; an input that shows a fault is kept in build-fuzz/artifacts/ and fails
# the script.
#
# Usage: scripts/fuzz.sh [SECONDS_PER_TARGET]   (20 by default)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

seconds=${1:-20}
if ! [[ "$seconds" =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: $0 [SECONDS_PER_TARGET]" >&2
  exit 2
fi

# shellcheck source=scripts/setup.sh
source "$root/scripts/setup.sh"
install_build_packages clang libclang-rt-14-dev
build_tallywise --target fuzz_targets "$root/build-fuzz" -DCMAKE_CXX_COMPILER=clang++ \
  -DTALLYWISE_FUZZ=ON -DBUILD_TESTING=OFF

export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
out="$root/build-fuzz"
mkdir -p "$out/artifacts" "$out/logs"
for source in "$root"/fuzz/*_fuzz.cpp; do
  target=$(basename "$source" .cpp)
  mkdir -p "$out/corpus/$target"
  log="$out/logs/$target.log"
  if ! "$out/fuzz/$target" -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 \
      -artifact_prefix="$out/artifacts/$target-" \
      "$out/corpus/$target" "$root/fuzz/corpus/${target%_fuzz}" >"$log" 2>&1; then
    tail -n 60 "$log" >&2
    echo "fuzz: $target found a fault; the input is in $out/artifacts/ (log: $log)" >&2
    exit 1
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  coverage=$(grep -o 'cov: [0-9]*' "$log" | tail -n 1)
  echo "fuzz: $target ran $runs inputs in $seconds s, $coverage, no fault"
done
