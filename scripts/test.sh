#!/usr/bin/env bash
# The project's checks, as CI runs them (.ci/run): installs what is missing, builds everything under
# AddressSanitizer and UndefinedBehaviorSanitizer, builds the release preset with the benchmarks
# (compiled, not run), checks the formatting and the include rules, then runs every test.
# Each step is quiet unless it fails; the run ends with the tests' summary, and only failing tests
# show their output. Full logs are kept in build/logs.
set -euo pipefail
cd "$(dirname "$0")/.."
start=$SECONDS
jobs=${VANDREL_JOBS:-$(nproc)}  # VANDREL_JOBS: fewer build jobs on a shared machine
logs=build/logs
mkdir -p "$logs"
command -v ccache >/dev/null 2>&1 && export CMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER:-ccache}

# step NAME COMMAND...: runs COMMAND with its output in build/logs/NAME.log; on failure shows the log.
step() {
  local name=$1
  shift
  local log="$logs/$name.log" t=$SECONDS
  printf 'test: %-16s ' "$name"
  if "$@" >"$log" 2>&1; then
    echo "ok ($((SECONDS - t)) s)"
  else
    echo "FAILED ($((SECONDS - t)) s)"
    tail -n 200 "$log"
    echo "test: $name failed; full log in $log" >&2
    exit 1
  fi
}

build() { cmake --preset "$1" && cmake --build --preset "$1" -j "$jobs"; }

./scripts/install-deps.sh
step asan-build build asan
step release-build build release
step format ./scripts/check-format.sh
if [ -x scripts/check-includes.sh ]; then step includes ./scripts/check-includes.sh; fi

log="$logs/tests.log"
echo "test: running the tests (log: $log)"
status=0
ctest --preset asan -j "$jobs" --output-on-failure >"$log" 2>&1 || status=$?
# The output of failing tests only: from a failed test's status line to the next status line.
awk '/^ *[0-9]+\/[0-9]+ Test +#/ { show = ($0 ~ /\*\*\*[A-Za-z]|  Not Run /); if (show) print; next }
     /^ +Start +[0-9]+: / || /^[0-9]+% tests passed/ { show = 0 }
     show' "$log"
# ctest's own summary: the pass rate, the time and the list of failures.
sed -n '/^[0-9]*% tests passed/,$p' "$log"
echo "test: done in $((SECONDS - start)) s"
[ "$status" -eq 0 ] || exit 1
