#!/usr/bin/env bash
# Configures and builds one flavour: build.sh [plain|asan|tsan|fuzz]
#   plain  everything, optimised, with assert() on so the engine's misuse checks run
#   asan   everything but the benchmarks, under AddressSanitizer + UBSan
#   tsan   the game and the threaded tests (ads, store, scene loads, audio) under ThreadSanitizer
#   fuzz   the libFuzzer harnesses (clang), under ASan + UBSan
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
flavour=${1:-plain}
jobs=${COACHLINE_JOBS:-$(nproc)}
targets=()
case "$flavour" in
  plain) dir="$root/build"; flags=(-DCOACHLINE_SANITIZE=OFF -DCOACHLINE_ASSERTS=ON) ;;
  asan) dir="$root/build-asan"; flags=(-DCOACHLINE_SANITIZE=ON -DCOACHLINE_BENCH=OFF) ;;
  tsan)
    dir="$root/build-tsan"
    flags=(-DCOACHLINE_TSAN=ON -DCOACHLINE_BENCH=OFF)
    targets=(--target coachline coachline_tests) ;;
  fuzz)
    dir="$root/build-fuzz"
    flags=(-DCOACHLINE_FUZZ=ON -DCOACHLINE_TESTS=OFF -DCOACHLINE_BENCH=OFF
           -DCMAKE_CXX_COMPILER=clang++)
    targets=(--target fuzz_settings fuzz_scene fuzz_build_list) ;;
  *) echo "build.sh: unknown flavour '$flavour' (plain, asan, tsan or fuzz)" >&2; exit 2 ;;
esac
werror=OFF
[[ "${CI:-}" == "true" || "${COACHLINE_WERROR:-}" == "1" ]] && werror=ON
# ccache keeps object files outside the clone, so a fresh clone rebuilds only what changed.
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  # Paths relative to the tree, so clones and worktrees elsewhere share the cache.
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root}
fi
# Line tables only, unless asked: backtraces and sanitizer reports keep their lines, while every
# flavour compiles and links with far less debug information.
debug=-g1
[[ "${COACHLINE_DEBUG_INFO:-}" == full ]] && debug=-g
cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 $debug -DNDEBUG" "${launcher[@]}" -DCOACHLINE_WERROR=$werror "${flags[@]}" >/dev/null
cmake --build "$dir" -j "$jobs" "${targets[@]}"
