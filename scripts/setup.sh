#!/usr/bin/env bash
# Installs everything the build, the program and the tests need on Debian 12.
# Safe to run again: it returns at once when every package is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-charts-dev qt6-webengine-dev libgl-dev
  qt6-translations-l10n qt6-qpa-plugins
  libsqlite3-dev
  libcpp-httplib-dev
  fonts-wqy-microhei
  xvfb xauth
  libsm-dev # the desktop test plays the session manager to the program
  libreoffice-writer
  clang clang-format
  libclang-rt-14-dev # libFuzzer and the sanitizers' runtime: only a recommendation of clang
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo > /dev/null 2>&1; then
    echo "setup: these packages are missing and there is no sudo; run bash scripts/setup.sh as root: ${missing[*]}" >&2
    exit 1
  fi
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
