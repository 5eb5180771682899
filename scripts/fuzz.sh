#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer and runs each for a bounded number of inputs,
# starting from its seed corpus: the tally decoder from every test vector's container and the
# damaged containers in tests/fuzz/seeds.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${ZORBLES_BUILD_DIR:-$root/build}/fuzz
runs=${ZORBLES_FUZZ_RUNS:-200000}

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DZORBLES_WERROR=ON -DZORBLES_FUZZ=ON
cmake --build "$build" --target fuzz_tallydecode

corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
cp "$root"/tests/data/tally-vectors/*.wrzl "$root"/tests/fuzz/seeds/* "$corpus"/
"$build/tests/fuzz/fuzz_tallydecode" -runs="$runs" -max_len=70000 "$corpus"
