#!/usr/bin/env bash
# Installs what is missing, builds Tallywise and runs every test.
# With --sanitize, builds the same suite with AddressSanitizer and UndefinedBehaviorSanitizer
# in build-asan/ and runs it there, all but the end-to-end runs (label e2e): any memory
# error, leak or undefined behaviour fails the test that met it. The end-to-end runs drive
# the same code through the real window with far more files, which under the sanitizers
# takes longer than the rest together; they run in the ordinary build.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

build_dir=build
cmake_args=()
ctest_args=()
case "${1:-}" in
  "") ;;
  --sanitize)
    build_dir=build-asan
    ctest_args=(--label-exclude e2e)
    cmake_args=("-DCMAKE_CXX_FLAGS=-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer")
    # Set before the build too: test discovery runs the test programs.
    export ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1
    export LSAN_OPTIONS="suppressions=$root/tests/sanitizer/lsan.supp:print_suppressions=0"
    export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
    ;;
  *)
    echo "usage: $0 [--sanitize]" >&2
    exit 2
    ;;
esac

# shellcheck source=scripts/setup.sh
source "$root/scripts/setup.sh"
# shellcheck disable=SC2119 # nothing besides
install_build_packages
install_test_packages
build_tallywise "$root/$build_dir" "${cmake_args[@]}"
cd "$root/$build_dir"
ctest --output-on-failure -j "$(nproc)" "${ctest_args[@]}"
