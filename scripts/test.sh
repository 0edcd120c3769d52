#!/usr/bin/env bash
# Sets up, builds and runs every test twice: plain, then under AddressSanitizer + UBSan.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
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
# The game in headless Chromium, built for the web (the first build on a machine also builds
# SDL2, Bullet and imgui for it, once, into ~/.cache/coachline).
if [[ "${COACHLINE_SKIP_WEB:-0}" == 1 ]]; then
  echo "== web: skipped (COACHLINE_SKIP_WEB=1)"
else
  echo "== web"
  "$root/scripts/web.sh" test
fi
