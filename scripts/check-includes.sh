#!/usr/bin/env bash
# Checks the include rules of the tree: platform/ includes nothing from agents/ or game/, agents/
# includes nothing from game/, and each folder of agents/ includes only its own folder and the
# floors below it (agents/README.md). Prints one line per offending include and exits 1 if there is
# any, 0 otherwise. Run from anywhere; checks the tree the script lives in.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

# Floors of agents/: a folder may include its own folder and any folder on a lower floor.
floor_of() {
  case "$1" in
    core) echo 0 ;;
    sense | motion | combat | effects) echo 1 ;;
    brain) echo 2 ;;
    social) echo 3 ;;
    *) echo "" ;;
  esac
}

bad=0
report() {
  echo "$1"
  bad=1
}

while IFS= read -r -d '' file; do
  top="${file%%/*}"
  rest="${file#*/}"
  folder="${rest%%/*}"
  line_no=0
  while IFS= read -r line; do
    line_no=$((line_no + 1))
    [[ "$line" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]] || continue
    target="${BASH_REMATCH[1]}"
    where="$file:$line_no: includes \"$target\""
    case "$top" in
      platform)
        case "$target" in
          agents/* | game/*) report "$where: platform/ must not include agents/ or game/" ;;
        esac
        ;;
      agents)
        case "$target" in
          game/*) report "$where: agents/ must not include game/" ;;
          agents/*)
            other="${target#agents/}"
            other="${other%%/*}"
            own_floor="$(floor_of "$folder")"
            other_floor="$(floor_of "$other")"
            if [[ -z "$own_floor" ]]; then
              report "$where: agents/$folder has no floor in the include rules"
            elif [[ -z "$other_floor" ]]; then
              report "$where: agents/$other has no floor in the include rules"
            elif [[ "$other" != "$folder" && "$other_floor" -ge "$own_floor" ]]; then
              report "$where: agents/$folder (floor $own_floor) may include only its own folder and lower floors"
            fi
            ;;
        esac
        ;;
    esac
  done <"$file"
done < <(find platform agents -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)

exit "$bad"
