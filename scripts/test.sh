#!/usr/bin/env bash
# Sets up, builds and runs every test twice: plain, then under AddressSanitizer + UBSan.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# The layering rules first: a second, and no build is spent on a tree that breaks them.
bash "$root/scripts/check-layers.sh"
"$root/scripts/setup.sh"
jobs=$(nproc)
for flavour in plain asan; do
  echo "== tests ($flavour)"
  "$root/scripts/build.sh" "$flavour"
  dir="$root/build"
  [[ "$flavour" == asan ]] && dir="$root/build-asan"
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "$dir" --output-on-failure -j "$jobs"
done
if command -v xvfb-run >/dev/null; then "$root/scripts/smoke.sh" "$root/build"; fi
