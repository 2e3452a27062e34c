#!/usr/bin/env bash
# Configures and builds VellumKeys into build/ (or $VK_BUILD_DIR). Extra args go to cmake.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${VK_BUILD_DIR:-$ROOT/build}"
bash "$ROOT/scripts/deps.sh"
JOBS="$(nproc 2>/dev/null || echo 4)"
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE="${VK_BUILD_TYPE:-RelWithDebInfo}" "$@" >/dev/null
cmake --build "$BUILD" -j "$JOBS"
