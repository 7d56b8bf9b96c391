#!/usr/bin/env bash
# Installs the toolchain and libraries the build needs on a Debian machine, saying what it found and
# what it installs (on stderr, so that a caller's output holds only its own). Does nothing when
# everything is present; works as root or through sudo.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config ccache clang-format
  libgtest-dev libgmock-dev libbenchmark-dev
  libglm-dev libbullet-dev librecast-dev libsqlite3-dev libstb-dev
)

if ! command -v dpkg-query >/dev/null 2>&1; then
  echo "install-deps: not a Debian machine (no dpkg-query); install by hand: ${packages[*]}" >&2
  exit 1
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all ${#packages[@]} packages found" >&2
  exit 0
fi

echo "install-deps: found $((${#packages[@]} - ${#missing[@]})) of ${#packages[@]} packages; installing: ${missing[*]}" >&2
if [ "$(id -u)" -eq 0 ]; then
  sudo_cmd=()
elif command -v sudo >/dev/null 2>&1; then
  sudo_cmd=(sudo)
else
  echo "install-deps: error: need root or sudo to install: ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! { "${sudo_cmd[@]}" apt-get update -qq && \
       "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "install-deps: error: installing ${missing[*]} failed (apt-get's output above)" >&2
  exit 1
fi
echo "install-deps: installed ${missing[*]}" >&2
