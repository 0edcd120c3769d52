#!/usr/bin/env bash
# Builds and runs every benchmark in bench/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" plain >/dev/null
for b in "$root"/build/bench_*; do
  echo "== $(basename "$b")"
  "$b" --benchmark_min_time=0.2 "$@"
done
