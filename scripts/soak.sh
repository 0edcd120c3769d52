#!/usr/bin/env bash
# Long-running robustness checks of the real game binary: soak.sh MODE [COUNT]
#   kills [N]   SIGKILL a headless autopilot playthrough N times (default 50) at random moments,
#               every third one the instant a save is under way; after each kill the store
#               loads and no progress goes backwards: levels, owned buses and consent never drop,
#               and cash drops only together with a bus becoming owned (its purchase).
# More modes go in the case at the bottom.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
game="${COACHLINE_SOAK_BINARY:-$root/build/coachline}"
[[ -x "$game" ]] || "$root/scripts/build.sh" plain

fail() {
  echo "soak: $*" >&2
  exit 1
}

# "key value" per line from --print-settings, ints only.
read_store() {
  "$game" --print-settings --data-dir "$1" 2>"$1.source" | awk '$2 == "int" { print $1, $3 }'
}

value() {  # value KEY FILE
  awk -v k="$1" '$1 == k { print $2; found = 1 } END { if (!found) print 0 }' "$2"
}

kills() {
  local count=${1:-50}
  local work data before after
  work=$(mktemp -d)
  data="$work/data"
  trap 'rm -rf "$work"' RETURN
  before="$work/before"
  after="$work/after"
  : >"$before"
  local inSave=0 seed=${COACHLINE_SOAK_SEED:-$$}
  RANDOM=$seed
  echo "soak kills: $count kills, seed $seed"
  for ((k = 1; k <= count; k++)); do
    "$game" --headless --autopilot --seconds 100000 --data-dir "$data" >/dev/null 2>&1 &
    local pid=$!
    if ((k % 3 == 0)); then
      # Wait for a save's temporary file, then kill at once: inside the save.
      local deadline=$((SECONDS + 10))
      until [[ -e "$data/settings.json.tmp" ]] || ((SECONDS > deadline)); do :; done
      [[ -e "$data/settings.json.tmp" ]] && inSave=$((inSave + 1))
    else
      sleep "$((RANDOM % 2)).$((RANDOM % 10))$((RANDOM % 10))"
    fi
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true

    read_store "$data" >"$after"
    if ls "$data"/*.damaged-* >/dev/null 2>&1; then fail "kill $k: a damaged settings file was found"; fi
    if [[ -s "$before" ]] && grep -q "defaults" "$data.source"; then
      fail "kill $k: the store loaded as defaults after progress had been saved"
    fi
    local key old new bought=0
    for key in totalLevels GDPRShown Bus2Status Bus3Status Bus4Status Bus5Status; do
      old=$(value "$key" "$before")
      new=$(value "$key" "$after")
      ((new >= old)) || fail "kill $k: $key went back from $old to $new"
      [[ $key == Bus*Status ]] && ((new > old)) && bought=1
    done
    old=$(value UserCash "$before")
    new=$(value UserCash "$after")
    if ((new < old && bought == 0)); then fail "kill $k: UserCash fell from $old to $new with no bus bought"; fi
    cp "$after" "$before"
  done
  echo "soak kills: $count kills ($inSave inside a save), store loaded every time, no progress lost;" \
    "reached totalLevels $(value totalLevels "$before"), UserCash $(value UserCash "$before")"
}

mode=${1:-}
shift || true
case "$mode" in
  kills) kills "$@" ;;
  *) echo "usage: soak.sh kills [N]" >&2; exit 2 ;;
esac
