#!/usr/bin/env bash
# Installs what is missing, builds the release runner and runs the game headless.
# Extra arguments go to the runner (for example: --scene Battle --seconds 60; see --help).
# Only the game writes to stdout: the build is quiet unless it fails, and then its output goes to stderr.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
command -v ccache >/dev/null 2>&1 && export CMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER:-ccache}
mkdir -p build
log=build/run-game-build.log
echo "run-game: building the release runner (log: $log)" >&2
if ! { cmake --preset release && cmake --build --preset release -j "$(nproc)" --target vandrel_game; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "run-game: error: the build failed (its output above, also in $log)" >&2
  exit 1
fi
exec ./build/release/vandrel_game "$@"
