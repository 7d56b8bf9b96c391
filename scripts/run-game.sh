#!/usr/bin/env bash
# Installs what is missing, builds the release runner and runs the game headless.
# Extra arguments go to the runner (for example: --scene Battle --seconds 60).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target vandrel_game
exec ./build/release/vandrel_game "$@"
