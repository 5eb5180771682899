#!/usr/bin/env bash
# Takes screenshots of the game's window under a virtual X display, to look at the board and the
# artwork as a player sees them:
#   scripts/screenshot.sh [OUTPUT_FOLDER]
# writes solo.png (a solo start after login), host.png and host-2x.png (a host started with the
# lobby's parameters, at device pixel ratios 1 and 2), seat2.png (a second instance that joined it
# and sits in seat 2, so its board is turned), host-with-bob.png, and game.png and winner.png (a
# solo game to one point that the bot plays for both seats, in progress and at its end), and
# tally.png (the tally window after that game). Needs
# the built game in build/plain (or ZORBLES_BUILD_DIR) and the packages xvfb, xdotool and
# imagemagick.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${ZORBLES_BUILD_DIR:-$root/build}/plain
game=$build/app/zorbles
out=${1:-$root/build/screenshots}
mkdir -p "$out"
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')

# Each instance gets folders of its own, so the one-instance rule sees two sessions.
instance() {
  local name=$1
  shift
  mkdir -p "$work/$name/tmp" "$work/$name/run" "$work/$name/data"
  chmod 700 "$work/$name/run"
  TMPDIR=$work/$name/tmp XDG_RUNTIME_DIR=$work/$name/run \
    "$game" --data-dir "$work/$name/data" "$@" > "$work/$name.log" 2>&1 &
}

shoot() {
  local display=$1 file=$2
  DISPLAY=$display import -window root "$out/$file"
  echo "wrote $out/$file"
}


# A solo start (its lobby window in front), a host started with the lobby's parameters, a second
# instance on a display of its own that joins that host as seat 2, and the host at a device pixel
# ratio of 2.
Xvfb :91 -screen 0 800x640x24 -nolisten tcp &
Xvfb :92 -screen 0 1600x1280x24 -nolisten tcp &
Xvfb :93 -screen 0 800x640x24 -nolisten tcp &
Xvfb :94 -screen 0 800x640x24 -nolisten tcp &
sleep 1
DISPLAY=:94 instance solo --port $((port + 2))
DISPLAY=:91 instance host --port "$port" Ann 127.0.0.1 true
DISPLAY=:92 QT_SCALE_FACTOR=2 instance host2x --port $((port + 1)) Ann 127.0.0.1 true
sleep 2
shoot :94 solo.png
shoot :91 host.png
shoot :92 host-2x.png
DISPLAY=:93 instance joiner --port "$port" Bob 127.0.0.1 join
sleep 2
shoot :93 seat2.png
shoot :91 host-with-bob.png

# A solo game to one point at the fastest bot speed: started through the File menu and the
# game-start window, the player's seat handed to the bot with "Just Watch" in the Options menu.
Xvfb :95 -screen 0 800x640x24 -nolisten tcp &
sleep 1
mkdir -p "$work/played/data"
printf '[Zorbles]\r\nBotspeed=500\r\n' > "$work/played/data/vornlobby.ini"
DISPLAY=:95 QT_LOGGING_RULES=zorbles.client.events.info=true instance played --port $((port + 3))
sleep 2
keys() {
  local title=$1
  shift
  local window
  window=$(DISPLAY=:95 xdotool search --all --sync --onlyvisible --name "$title" | head -1)
  DISPLAY=:95 xdotool windowfocus --sync "$window" key --delay 300 "$@"
}
# The lobby window comes first at a solo start; the player goes on with "Play Solo Game".
keys "Download The Vorn77 Lobby" Return
keys "Zorbles by" alt+f Return
keys "Game Start" Down Down Down Down Return
sleep 1
keys "Zorbles by" alt+o Up Return
sleep 8
shoot :95 game.png
for _ in $(seq 120); do
  grep -q "game over:" "$work/played.log" && break
  sleep 1
done
shoot :95 winner.png

# The tally window over the finished game: one game counted, the bot among the game's players.
keys "Zorbles by" alt+v Up Return
sleep 1
shoot :95 tally.png
