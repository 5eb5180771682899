#!/usr/bin/env bash
# Installs what is missing, builds the game for release and makes its Debian package; prints the
# package's path. Install it with: sudo apt install ./build/game/zorbles_<version>_<arch>.deb
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${ZORBLES_BUILD_DIR:-$root/build}/game

"$root/scripts/install-deps.sh" --package
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build "$build" -j "$(nproc)"
(cd "$build" && cpack -G DEB > /dev/null)
ls "$build"/zorbles_*.deb
