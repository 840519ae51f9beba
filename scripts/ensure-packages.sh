#!/usr/bin/env bash
# Installs the Debian packages that building the programs needs, only those missing.
# With --tests also what the tests need (GoogleTest, libfaketime, tmux, time zones, man,
# Direwolf's APRS decoder, rtl_433 for the sensor station, Chromium and zlib for the report pages, clang and its libFuzzer
# runtime for the fuzz targets).
set -euo pipefail
packages=(cmake g++ make pkg-config libncurses-dev)
if [ "${1:-}" = "--tests" ]; then
  packages+=(libgtest-dev faketime tmux tzdata man-db direwolf chromium zlib1g-dev clang libclang-rt-14-dev rtl-433)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update
"${sudo_cmd[@]}" apt-get install -y "${missing[@]}"
