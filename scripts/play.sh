#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it; without arguments a solo game against
# the bot. Arguments go to the game: scripts/play.sh [--port N] [NAME HOST true|join].
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${ZORBLES_BUILD_DIR:-$root/build}/game

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build "$build" -j "$(nproc)"
exec "$build/app/zorbles" "$@"
