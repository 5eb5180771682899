#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and runs every test twice: once
# plainly and once built with AddressSanitizer and UndefinedBehaviorSanitizer, then fuzzes the
# tally decoder for a bounded number of inputs.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${ZORBLES_BUILD_DIR:-$root/build}
jobs=$(nproc)

"$root/scripts/install-deps.sh" --tests

export QT_QPA_PLATFORM=offscreen

options=(-DZORBLES_WERROR=ON -DZORBLES_TESTS=ON -DZORBLES_BENCHMARKS=ON)

echo "== plain build"
cmake -S "$root" -B "$build/plain" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}"
cmake --build "$build/plain" -j "$jobs"
ctest --test-dir "$build/plain" --output-on-failure -j "$jobs"

echo "== sanitizer build (AddressSanitizer, UndefinedBehaviorSanitizer)"
cmake -S "$root" -B "$build/sanitize" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZORBLES_SANITIZE=ON \
  "${options[@]}"
cmake --build "$build/sanitize" -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS="suppressions=$root/tests/lsan.supp" ctest --test-dir "$build/sanitize" --output-on-failure -j "$jobs"

echo "== fuzzing the tally decoder (a bounded number of inputs)"
ZORBLES_FUZZ_RUNS=${ZORBLES_FUZZ_RUNS:-50000} "$root/scripts/fuzz.sh"
