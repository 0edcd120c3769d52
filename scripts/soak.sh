#!/usr/bin/env bash
# Long runs that the test suite is too short for. Usage:
#   soak.sh monkey [SEEDS] [SECONDS]   the monkey player, one run per seed (SEEDS: 7, 1-20 or
#                                      1,4,9; default 1-20), SECONDS of frame time each
#                                      (default 600), several at once, on the ASan build when
#                                      there is one. Fails on a stuck game, a crash or a
#                                      sanitizer report; prints the scenes and results seen.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

usage() {
  sed -n '2,7p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 2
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
  local seeds seconds build game jobs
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
  trap 'rm -rf "$work"' EXIT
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
    stuck=$(grep -m1 '^stuck:' "$work/out-$seed")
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
      grep -m5 -E 'ERROR: |runtime error:' "$work/err-$seed" | sed 's/^/    /'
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

case "${1:-}" in
  monkey) shift; soak_monkey "$@" ;;
  *) usage ;;
esac
