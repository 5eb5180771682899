#!/usr/bin/env bash
# The installed game, checked offline and without root: the install rules staged under DESTDIR
# with the prefix /usr, their files checked by the desktop's own validators, the staged program
# and host run on loopback, and the Debian package built and checked by lintian.
#
# Usage: tst_install.sh BUILD_FOLDER VERSION
set -uo pipefail

build=$(cd "$1" && pwd)
expected_version=$2
work=$(mktemp -d)
host_pid=""
game_pid=""
cleanup() {
  for pid in $host_pid $game_pid; do
    kill "$pid" 2> /dev/null
  done
  rm -rf "$work"
}
trap cleanup EXIT

failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}
pass() {
  echo "PASS: $*"
}

stage=$work/stage
app_id=org.example.zorbles
program=$stage/usr/games/zorbles
expected_files="usr/games/zorbles
usr/lib/systemd/system/zorbles-host@.service
usr/share/applications/$app_id.desktop
usr/share/doc/zorbles/changelog.gz
usr/share/doc/zorbles/copyright
usr/share/icons/hicolor/128x128/apps/$app_id.png
usr/share/icons/hicolor/16x16/apps/$app_id.png
usr/share/icons/hicolor/256x256/apps/$app_id.png
usr/share/icons/hicolor/32x32/apps/$app_id.png
usr/share/icons/hicolor/48x48/apps/$app_id.png
usr/share/icons/hicolor/64x64/apps/$app_id.png
usr/share/icons/hicolor/scalable/apps/$app_id.svg
usr/share/man/man6/zorbles.6.gz
usr/share/metainfo/$app_id.metainfo.xml"

files_under() { # folder: every file and link under it, relative and sorted
  (cd "$1" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)
}

# --- The staged install -------------------------------------------------------------------------
if ! DESTDIR=$stage cmake --install "$build" --prefix /usr > "$work/install.log" 2>&1; then
  cat "$work/install.log"
  fail "cmake --install into a staging folder"
  exit 1
fi
staged_files=$(files_under "$stage")
if [ "$staged_files" = "$expected_files" ]; then
  pass "the staged file list"
else
  fail "the staged file list differs:"
  diff <(echo "$expected_files") <(echo "$staged_files")
fi

for size in 16 32 48 64 128 256; do
  dimensions=$(file -b "$stage/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png")
  [[ "$dimensions" == *"PNG image data, $size x $size,"* ]] ||
    fail "the ${size}px icon is $dimensions"
done

if grep -qx "Exec=/usr/games/zorbles" "$stage/usr/share/applications/$app_id.desktop" &&
  desktop-file-validate "$stage/usr/share/applications/$app_id.desktop"; then
  pass "the desktop entry"
else
  fail "the desktop entry"
fi

if appstreamcli validate --no-net "$stage/usr/share/metainfo/$app_id.metainfo.xml"; then
  pass "the AppStream metadata"
else
  fail "the AppStream metadata"
fi

man_warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l \
  "$stage/usr/share/man/man6/zorbles.6.gz" 2>&1 > "$work/man.txt")
if [ -z "$man_warnings" ] && grep -q "EXIT STATUS" "$work/man.txt"; then
  pass "the manual page renders without warnings"
else
  fail "the manual page: $man_warnings"
fi

man_section() { # heading: the rendered section's text, its lines joined
  sed -n "/^$1\$/,/^[A-Z]/{/^[A-Z]/!p}" "$work/man.txt" | tr -s ' \n' '  '
}
keys=$(man_section KEYS)
for key in Tab Shift+Tab Escape Left Right Up Down Space Return "1 to 9, 0" F1 F2 F3 F4 Ctrl+S \
  "Alt and a menu's underlined letter"; do
  grep -qwF "$key" <<< "$keys" || fail "the manual page's KEYS lack '$key'"
done

# What a dedicated host reads from its settings file, where an operator looks for it.
unit=$stage/usr/lib/systemd/system/zorbles-host@.service
files_section=$(man_section FILES)
for key in Botspeed Botlevel; do
  grep -q "^#.*\b$key\b" "$unit" || fail "the host's unit does not name $key"
  grep -qw "$key" <<< "$files_section" || fail "the manual page's FILES do not name $key"
done

# systemd checks a unit against a root with its own units; the template is checked as the
# instance for port 7772.
if command -v systemd-analyze > /dev/null && [ -d /usr/lib/systemd/system ]; then
  root=$work/unit-root
  mkdir -p "$root/usr/lib/systemd"
  cp -a /usr/lib/systemd/system "$root/usr/lib/systemd/"
  cp -a "$stage/." "$root/"
  if systemd-analyze verify --man=no --root="$root" zorbles-host@7772.service; then
    pass "systemd-analyze verify zorbles-host@7772.service"
  else
    fail "systemd-analyze verify zorbles-host@7772.service"
  fi
else
  echo "SKIP: systemd-analyze or systemd's units are missing; the host's unit is not verified"
fi

# --- The staged program -------------------------------------------------------------------------
version=$("$program" --version)
if [ "$version" = "zorbles $expected_version" ]; then
  pass "--version: $version"
else
  fail "--version answered '$version'"
fi

# The staged host on a free port: a player logs in over loopback, and SIGTERM stops it cleanly.
data=$work/host-data
mkdir -p "$data"
"$program" --server --port 0 --data-dir "$data" 2> "$work/host.log" &
host_pid=$!
port=""
for _ in $(seq 100); do
  port=$(sed -n 's/.*listening on port \([0-9]*\).*/\1/p' "$work/host.log")
  [ -n "$port" ] && break
  sleep 0.1
done
if [ -z "$port" ]; then
  fail "the staged host announced no port: $(cat "$work/host.log")"
else
  # Messages end with the byte 0xFF; read in the C locale, so that the delimiter is that byte.
  export LC_ALL=C
  exec 3<> "/dev/tcp/127.0.0.1/$port"
  IFS= read -r -d $'\xff' -t 10 -u 3 asked
  printf 'CMD_logininfo+1+%s+Tester\xff' "$expected_version" >&3
  IFS= read -r -d $'\xff' -t 10 -u 3 answer
  if [ "$asked" = "CMD_sendlogininfo+1" ] && [ "$answer" = "CMD_newplayerinfo+1+Tester+0" ]; then
    pass "the staged host logs a player in"
  else
    fail "the staged host's login: '$asked' then '$answer'"
  fi
  kill -TERM "$host_pid"
  wait "$host_pid"
  status=$?
  host_pid=""
  exec 3>&-
  unset LC_ALL
  if [ "$status" -eq 0 ] && grep -q "stopping on signal 15" "$work/host.log"; then
    pass "the staged host stops on SIGTERM with status 0"
  else
    fail "the staged host ended with status $status: $(cat "$work/host.log")"
  fi
fi

# A first solo game from the staged install, offscreen: every file it creates, it creates in the
# player's own folder (the tally among them), and the installed folders stay as they were.
free_port() {
  local candidate
  for candidate in $(seq 47700 47799); do
    if ! (exec 4<> "/dev/tcp/127.0.0.1/$candidate") 2> /dev/null; then
      echo "$candidate"
      return
    fi
  done
}
player=$work/player
mkdir -p "$player/runtime" "$player/tmp"
chmod 700 "$player/runtime"
game_port=$(free_port)
env -i PATH=/usr/bin:/bin HOME="$player" XDG_RUNTIME_DIR="$player/runtime" TMPDIR="$player/tmp" \
  QT_QPA_PLATFORM=offscreen \
  strace -f -qq -o "$work/game.trace" \
  -e trace=open,openat,creat,mkdir,mkdirat,rename,renameat,renameat2,link,linkat,symlink,symlinkat \
  "$program" --port "$game_port" 2> "$work/game.log" &
game_pid=$!
for _ in $(seq 200); do
  grep -q "logged in as You" "$work/game.log" && break
  sleep 0.1
done
grep -q "logged in as You" "$work/game.log" || fail "the staged solo game did not start: $(cat "$work/game.log")"
children_of() { # pid: the processes it started, read from /proc
  local stat
  for stat in /proc/[0-9]*/stat; do
    read -r -a fields < "$stat" 2> /dev/null || continue
    [ "${fields[3]}" = "$1" ] && echo "${fields[0]}"
  done
}
kill -TERM $(children_of "$game_pid")
wait "$game_pid"
game_status=$?
game_pid=""
[ "$game_status" -eq 0 ] || fail "the staged solo game ended with status $game_status on SIGTERM"
created_outside=$(grep -E 'O_WRONLY|O_RDWR|O_CREAT|^[0-9]+ (creat|mkdir|rename|link|symlink)' "$work/game.trace" |
  grep -v ' = -1 ' | grep -o '"[^"]*"' | tr -d '"' |
  grep -v -e "^$player/" -e '^/dev/' -e '^/proc/' | LC_ALL=C sort -u)
if [ -n "$created_outside" ]; then
  fail "the first start wrote outside the player's folder: $created_outside"
elif [ ! -f "$player/.local/share/Zorbles/Zorblestally.tld" ]; then
  fail "the tally is not in the player's folder: $(files_under "$player")"
elif [ "$(files_under "$stage")" != "$expected_files" ]; then
  fail "the first start changed the installed folders"
else
  pass "a first start writes only in the player's folder"
fi

# --- The Debian package -------------------------------------------------------------------------
if ! cpack -G DEB -B "$work/package" --config "$build/CPackConfig.cmake" > "$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  fail "cpack -G DEB"
  exit 1
fi
package=$(ls "$work"/package/zorbles_*.deb 2> /dev/null | head -n 1)
info=$(dpkg-deb --info "$package")
echo "$info" | grep -E '^ (Package|Version|Section|Maintainer|Depends):'
for wanted in "Section: games" "Maintainer: " "libqt6svg6" "libqt6multimedia6" \
  "libqt6widgets6 (>=" "libc6 (>="; do
  [[ "$info" == *"$wanted"* ]] || fail "the package's control lacks '$wanted'"
done
# Each package once, whether named by hand or found by dpkg-shlibdeps; among them the package of
# each plugin the game loads at run time, which the program does not link.
depends=$(dpkg-deb --field "$package" Depends)
depended=$(tr ',|' '\n\n' <<< "$depends" | sed 's/(.*)//; s/[[:space:]]//g' | grep -v '^$' |
  LC_ALL=C sort)
duplicates=$(uniq -d <<< "$depended")
[ -z "$duplicates" ] || fail "the package depends more than once on" $duplicates
plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS)
for plugin in "$plugins"/platforms/libqxcb.so "$plugins"/imageformats/libqsvg.so \
  "$plugins"/multimedia/*.so; do
  owner=$(dpkg -S "$plugin" | cut -d: -f1)
  grep -qx "$owner" <<< "$depended" ||
    fail "the package does not depend on $owner, which holds $plugin"
done
packaged_files=$(dpkg-deb --contents "$package" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./||' |
  LC_ALL=C sort)
if [ "$packaged_files" = "$expected_files" ]; then
  pass "the package holds the staged file list"
else
  fail "the package's file list differs:"
  diff <(echo "$expected_files") <(echo "$packaged_files")
fi
if lintian_report=$(lintian --tag-display-limit 0 "$package" 2> /dev/null) &&
  ! grep -q '^E:' <<< "$lintian_report"; then
  pass "lintian reports no errors${lintian_report:+; it notes:}"
  [ -n "$lintian_report" ] && echo "$lintian_report"
else
  fail "lintian: $lintian_report"
fi

exit $failed
