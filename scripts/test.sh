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

failed=()
# step NAME COMMAND...: runs COMMAND with its output in build/logs/NAME.log; on failure shows the log.
# A build that fails ends the run; a failed check is recorded and the tests still run.
step() {
  local kind=$1 name=$2
  shift 2
  local log="$logs/$name.log" t=$SECONDS
  printf 'test: %-16s ' "$name"
  if "$@" >"$log" 2>&1; then
    echo "ok ($((SECONDS - t)) s)"
    return
  fi
  echo "FAILED ($((SECONDS - t)) s)"
  tail -n 200 "$log"
  echo "test: $name failed; full log in $log" >&2
  [ "$kind" = check ] || exit 1
  failed+=("$name")
}

build() { cmake --preset "$1" && cmake --build --preset "$1" -j "$jobs"; }

./scripts/install-deps.sh
step build asan-build build asan
step build release-build build release
step check format ./scripts/check-format.sh
if [ -x scripts/check-includes.sh ]; then step check includes ./scripts/check-includes.sh; fi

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
[ "$status" -eq 0 ] || failed+=(tests)
if [ ${#failed[@]} -gt 0 ]; then
  echo "test: FAILED (${failed[*]}) in $((SECONDS - start)) s"
  exit 1
fi
echo "test: all passed in $((SECONDS - start)) s"
