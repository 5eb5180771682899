#!/usr/bin/env bash
# The package list of scripts/install-deps.sh, run against stand-ins for dpkg-query and apt-get
# that report nothing installed and record what would be installed: playing asks for no test
# tool, packaging asks only for the package tools, testing asks for all, and nothing is asked for
# when everything is there.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
stand_ins=$(mktemp -d)
trap 'rm -rf "$stand_ins"' EXIT

cat > "$stand_ins/dpkg-query" <<'STUB'
#!/usr/bin/env bash
[ -e "$STAND_INS/all-installed" ] && printf 'install ok installed'
exit 0
STUB
cat > "$stand_ins/apt-get" <<'STUB'
#!/usr/bin/env bash
[ "$1" = "install" ] && shift 3 && echo "$@" >> "$STAND_INS/installed"
exit 0
STUB
# As root, so no sudo is asked for.
printf '#!/usr/bin/env bash\necho 0\n' > "$stand_ins/id"
chmod +x "$stand_ins"/*
export STAND_INS=$stand_ins PATH="$stand_ins:$PATH"

asked() {
  rm -f "$stand_ins/installed"
  "$root/scripts/install-deps.sh" "$@" > /dev/null
  cat "$stand_ins/installed" 2>/dev/null || true
}

failed=0
check() { # what, list, package, expected (yes/no)
  local found=no
  [[ " $2 " == *" $3 "* ]] && found=yes
  if [ "$found" != "$4" ]; then
    echo "FAIL: $1: $3 asked for: $found, expected $4"
    failed=1
  fi
}

playing=$(asked)
packaging=$(asked --package)
testing=$(asked --tests)
for package in g++ cmake ninja-build qt6-base-dev qt6-svg-dev qt6-multimedia-dev fonts-liberation2; do
  check "playing" "$playing" "$package" yes
  check "packaging" "$packaging" "$package" yes
  check "testing" "$testing" "$package" yes
done
for package in dpkg-dev file; do
  check "playing" "$playing" "$package" no
  check "packaging" "$packaging" "$package" yes
  check "testing" "$testing" "$package" yes
done
for package in libbenchmark-dev clang libclang-rt-14-dev xvfb xdotool desktop-file-utils appstream \
  lintian systemd strace qt6-base-private-dev; do
  check "playing" "$playing" "$package" no
  check "packaging" "$packaging" "$package" no
  check "testing" "$testing" "$package" yes
done
touch "$stand_ins/all-installed"
if [ -n "$(asked --tests)" ]; then
  echo "FAIL: installed packages were asked for again"
  failed=1
fi
exit $failed
