#!/usr/bin/env bash
# Long-running robustness checks of the real game binary: soak.sh MODE [COUNT]
#   kills [N]   SIGKILL a headless autopilot playthrough N times (default 50) at random moments,
#               every third one the instant a save is under way; after each kill the store
#               loads and no progress goes backwards: levels, owned buses and consent never drop,
#               and cash drops only together with a bus becoming owned (its purchase).
#   monkey [SEEDS] [SECONDS]
#               the monkey player, one run per seed (SEEDS: 7, 1-20 or 1,4,9; default 1-20),
#               SECONDS of frame time each (default 600), several at once, on the ASan build
#               when there is one. Fails on a stuck game, a crash or a sanitizer report; prints
#               the scenes and results seen.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
game="${COACHLINE_SOAK_BINARY:-$root/build/coachline}"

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
  [[ -x "$game" ]] || "$root/scripts/build.sh" plain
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

# Expands "7", "1-20" or "1,4,9" into one seed a line.
seed_list() {
  local part
  IFS=',' read -ra parts <<<"$1"
  for part in "${parts[@]}"; do
    if [[ "$part" =~ ^([0-9]+)-([0-9]+)$ ]]; then
      seq "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}"
    elif [[ "$part" =~ ^[0-9]+$ ]]; then
      echo "$part"
    else
      echo "soak: bad seed list '$1'" >&2
      return 1
    fi
  done
}

soak_monkey() {
  local seeds seconds build game jobs work
  seeds=$(seed_list "${1:-1-20}") || exit 2
  seconds=${2:-600}
  [[ "$seconds" =~ ^[0-9]+([.][0-9]+)?$ ]] || { echo "soak: bad seconds '$seconds'" >&2; exit 2; }
  build=${COACHLINE_SOAK_BUILD:-}
  if [[ -z "$build" ]]; then
    build="$root/build"
    [[ -x "$root/build-asan/coachline" ]] && build="$root/build-asan"
  fi
  game="$build/coachline"
  [[ -x "$game" ]] || { echo "soak: $game is not built (scripts/build.sh asan)" >&2; exit 1; }
  work=$(mktemp -d)
  trap 'rm -rf "$work"' RETURN
  jobs=$(( $(nproc) / 2 ))
  (( jobs < 1 )) && jobs=1
  echo "soak: monkey, seeds $(echo $seeds | tr ' ' ','), ${seconds} s each, $jobs at a time, $game"
  export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1} UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
  # shellcheck disable=SC2016
  printf '%s\n' $seeds | xargs -P "$jobs" -I{} bash -c '
    "$1" --headless --monkey "$2" --seconds "$3" --data-dir "$4/data-$2" --summary \
      >"$4/out-$2" 2>"$4/err-$2"
    echo $? >"$4/rc-$2"' _ "$game" {} "$seconds" "$work"
  local failed=0 results=0 seed rc scenes=()
  for seed in $seeds; do
    rc=$(cat "$work/rc-$seed" 2>/dev/null || echo "?")
    local why=""
    local stuck
    stuck=$(grep -m1 '^stuck:' "$work/out-$seed" || true)
    [[ -n "$stuck" ]] && why="$stuck"
    grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$work/err-$seed" &&
      why="${why:+$why; }sanitizer report"
    [[ "$rc" != 0 && -z "$why" ]] && why="exit status $rc"
    local visited result
    visited=$(sed -n 's/^summary: scenes //p' "$work/out-$seed")
    result=$(sed -n 's/^summary: results //p' "$work/out-$seed")
    [[ -n "$result" && "$result" != none ]] && results=$((results + 1))
    readarray -t list < <(sed 's/, /\n/g' <<<"$visited")
    scenes+=("${list[@]}")
    if [[ -n "$why" ]]; then
      failed=$((failed + 1))
      echo "seed $seed: FAILED: $why"
      grep -m5 -E 'ERROR: |runtime error:' "$work/err-$seed" | sed 's/^/    /' || true
    else
      echo "seed $seed: ok; results: ${result:-none}"
    fi
  done
  local distinct
  distinct=$(printf '%s\n' "${scenes[@]}" | sed '/^$/d' | sort -u)
  echo "soak: scenes visited across the seeds ($(sed '/^$/d' <<<"$distinct" | wc -l)): $(paste -sd, <<<"$distinct")"
  echo "soak: seeds with a level result: $results"
  local total
  total=$(echo "$seeds" | wc -w)
  echo "soak: $((total - failed)) passed, $failed failed"
  (( failed == 0 ))
}

mode=${1:-}
shift || true
case "$mode" in
  kills) kills "$@" ;;
  monkey) soak_monkey "$@" ;;
  *) echo "usage: soak.sh kills [N] | monkey [SEEDS] [SECONDS]" >&2; exit 2 ;;
esac
