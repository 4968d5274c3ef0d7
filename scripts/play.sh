#!/usr/bin/env bash
# Installs what is missing, builds the Release game and starts it. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target hordedrive
exec ./build/release/apps/hordedrive/hordedrive "$@"
