#!/usr/bin/env bash
# Fuzzes the data-file readers: fuzz.sh [seconds per harness, default 60]
# Each harness starts from real files in assets/ (and fuzz/seeds/) plus fuzz/corpus/, runs under
# ASan + UBSan, and writes any crashing input into fuzz/corpus/<harness>/, which the ordinary
# tests replay. The harnesses run side by side; the script fails if any of them found a crash.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
"$root/scripts/build.sh" fuzz
bin="$root/build-fuzz"
work="$bin/work"
rm -rf "$work"
mkdir -p "$work"/{settings,scene,build_list}
cp "$root"/fuzz/seeds/settings/* "$work/settings/"
cp "$root"/assets/scenes/*.json "$work/scene/"
find "$root/assets/prefabs" -name '*.json' -exec cp {} "$work/scene/" \;
cp "$root/assets/scenes/build.json" "$work/build_list/"

export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
pids=()
for name in settings scene build_list; do
  corpus="$root/fuzz/corpus/$name"
  mkdir -p "$corpus"
  # New inputs go to the work folder; only crashes land in the committed corpus.
  "$bin/fuzz_$name" "$work/$name" "$corpus" -max_total_time="$seconds" -max_len=262144 \
    -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$corpus/crash-" >"$work/$name.log" 2>&1 &
  pids+=($!)
done
failed=0
names=(settings scene build_list)
for i in "${!pids[@]}"; do
  name=${names[$i]}
  if wait "${pids[$i]}"; then
    runs=$(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$work/$name.log" | grep -o '[0-9]*$' || echo "?")
    echo "fuzz $name: $runs inputs, no crash"
  else
    failed=1
    echo "fuzz $name: FAILED; the input is in fuzz/corpus/$name/ (log: $work/$name.log)"
    tail -n 30 "$work/$name.log"
  fi
done
exit $failed
