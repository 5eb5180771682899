#!/usr/bin/env bash
# Installs the Debian packages Zorbles needs, and nothing when all are present. Without arguments:
# what building and playing needs. With --package: that and the tool that computes the Debian
# package's dependencies. With --tests: all of that and what the test command adds (Google
# Benchmark, clang with its runtime for the fuzz target, a virtual X display with a key typist for
# the tests that type into real windows, and the tools that check the installed files and the
# Debian package).
set -euo pipefail

packages=(cmake ninja-build g++ qt6-base-dev qt6-svg-dev qt6-multimedia-dev fonts-liberation2)
if [ "${1:-}" = "--package" ] || [ "${1:-}" = "--tests" ]; then
  packages+=(dpkg-dev file)
fi
if [ "${1:-}" = "--tests" ]; then
  packages+=(libbenchmark-dev clang libclang-rt-14-dev xvfb xdotool
             desktop-file-utils appstream man-db groff-base systemd lintian strace
             qt6-base-private-dev)
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
