#!/usr/bin/env bash
# Sets up, builds and runs every test: plain (with assertions on), under AddressSanitizer +
# UBSan, then the robustness suite: ThreadSanitizer, fuzzing and a crash soak; then the smoke
# test in a window. Each step is one function below, run in the order of the list at the end.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)

step() { echo "== $* (at ${SECONDS} s)"; }

# The layering rules: a second, and no build is spent on a tree that breaks them.
check_layers() { bash "$root/scripts/check-layers.sh"; }

setup() { "$root/scripts/setup.sh"; }

tests_plain() {
  step "tests (plain, assertions on)"
  "$root/scripts/build.sh" plain
  ctest --test-dir "$root/build" --output-on-failure -j "$jobs"
}

tests_asan() {
  step "tests (asan)"
  "$root/scripts/build.sh" asan
  # The whole-level drives run every bus in the plain step; here one bus a level covers the same
  # code, and the other four would be half of the step's time.
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "$root/build-asan" --output-on-failure -j "$jobs" \
    -E '(EveryBus|TrialDrive|LaterLevelBus|LaterStuntBuses)\..*Bus[2-5]'
}

# The threaded tests (ads, store, scene loads, audio) and a headless game: no report may stand.
tests_tsan() {
  step "tests (tsan)"
  "$root/scripts/build.sh" tsan
  export TSAN_OPTIONS="suppressions=$root/tests/tsan.supp:halt_on_error=1:exitcode=66"
  ctest --test-dir "$root/build-tsan" --output-on-failure -j "$jobs"
  local data
  data=$(mktemp -d)
  "$root/build-tsan/coachline" --headless --autopilot --seconds 300 --data-dir "$data" >/dev/null
  rm -rf "$data"
  echo "tsan: headless autopilot game, 300 s: no reports"
  unset TSAN_OPTIONS
}

fuzz() {
  step "fuzz (60 s per harness)"
  "$root/scripts/fuzz.sh" "${COACHLINE_FUZZ_SECONDS:-60}"
}

soak_kills() {
  step "soak (50 kills)"
  "$root/scripts/soak.sh" kills "${COACHLINE_SOAK_KILLS:-50}"
}

smoke() {
  if command -v xvfb-run >/dev/null; then "$root/scripts/smoke.sh" "$root/build"; fi
}

# The game in headless Chromium, built for the web. The first build on a machine also builds
# SDL2, Bullet and imgui for it, once, into ~/.cache/coachline; our code goes through ccache.
# COACHLINE_SKIP_WEB=1 skips it.
web() {
  if [[ "${COACHLINE_SKIP_WEB:-0}" == 1 ]]; then
    echo "== web: skipped (COACHLINE_SKIP_WEB=1)"
    return
  fi
  step "web (headless Chromium)"
  bash "$root/scripts/web.sh" build
  bash "$root/scripts/web.sh" test
}

check_layers
setup
tests_plain
tests_asan
tests_tsan
fuzz
soak_kills
smoke
web
echo "== all steps passed in ${SECONDS} s"
