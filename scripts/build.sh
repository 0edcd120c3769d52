#!/usr/bin/env bash
# Configures and builds one flavour: build.sh [plain|asan]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
flavour=${1:-plain}
jobs=$(nproc)
case "$flavour" in
  plain) dir="$root/build"; flags=(-DCOACHLINE_SANITIZE=OFF) ;;
  asan) dir="$root/build-asan"; flags=(-DCOACHLINE_SANITIZE=ON -DCOACHLINE_BENCH=OFF) ;;
  *) echo "build.sh: unknown flavour '$flavour' (plain or asan)" >&2; exit 2 ;;
esac
werror=OFF
[[ "${CI:-}" == "true" || "${COACHLINE_WERROR:-}" == "1" ]] && werror=ON
# ccache keeps object files outside the clone, so a fresh clone rebuilds only what changed.
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" -DCOACHLINE_WERROR=$werror "${flags[@]}" >/dev/null
cmake --build "$dir" -j "$jobs"
