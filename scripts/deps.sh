#!/usr/bin/env bash
# Installs the Debian packages VellumKeys needs to build, test and run.
# Only what is missing is installed; silent when everything is there.
set -euo pipefail

PACKAGES=(
  cmake g++ ninja-build pkg-config git
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libpng-dev
  libmpg123-dev libmp3lame-dev libcurl4-openssl-dev
  libsqlite3-dev sqlite3 nlohmann-json3-dev libutf8proc-dev
  libcairo2-dev libfontconfig-dev fonts-noto-core
  libgtest-dev libgmock-dev libbenchmark-dev
  openssl libssl-dev libcpp-httplib-dev
  clang libclang-rt-14-dev
  sox xvfb xauth xdotool
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing missing packages: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
