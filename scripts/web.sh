#!/usr/bin/env bash
# The game in a browser: `build` compiles it to WebAssembly in build-web/, `serve` serves that
# folder on localhost, `test` plays it in headless Chromium.
# Bullet, SDL2 and Dear ImGui come from Debian's source packages, built once with emcmake and
# kept in ~/.cache/coachline/web-deps/<versions>, so a fresh clone compiles only our code.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/build-web"
cache="${COACHLINE_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/coachline}"
# Emscripten's JavaScript optimiser loads acorn from Debian's node modules.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
jobs=${COACHLINE_JOBS:-$(nproc)}

sdl_version=2.26.5+dfsg-1
bullet_version=3.24+dfsg-2
imgui_version=1.86+ds-1

deps_key() { echo "emcc$(emcc -dumpversion)-sdl2_${sdl_version}-bullet_${bullet_version}-imgui_${imgui_version}"; }

# apt-get source with a list of our own, so the system's sources stay as they are.
fetch_sources() {
  local dir=$1 apt="$1/apt"
  mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial"
  echo "deb-src http://deb.debian.org/debian bookworm main" >"$apt/sources.list"
  local opts=(-o "Dir::Etc::SourceList=$apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
    -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o Debug::NoLocking=1
    -o APT::Sandbox::User="$(id -un)")
  apt-get "${opts[@]}" -qq update
  (cd "$dir" && apt-get "${opts[@]}" -qq source --download-only \
    "libsdl2=$sdl_version" "bullet=$bullet_version" "imgui=$imgui_version")
  for dsc in "$dir"/*.dsc; do (cd "$dir" && dpkg-source --no-check -x "$dsc" >/dev/null); done
}

build_deps() {
  local prefix="$cache/web-deps/$(deps_key)"
  if [[ -f "$prefix/.done" ]]; then echo "$prefix"; return; fi
  local work="$out/deps-src"
  rm -rf "$work" "$prefix" && mkdir -p "$work" "$prefix"
  fetch_sources "$work" >&2
  echo "web: building SDL2 for the web (once)" >&2
  emcmake cmake -S "$work"/libsdl2-2.* -B "$work/build-sdl2" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_THREADS=OFF >"$work/sdl2.log" 2>&1
  cmake --build "$work/build-sdl2" -j "$jobs" >>"$work/sdl2.log" 2>&1
  cmake --install "$work/build-sdl2" >>"$work/sdl2.log" 2>&1
  echo "web: building Bullet for the web (once)" >&2
  emcmake cmake -S "$work"/bullet-3.* -B "$work/build-bullet" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF -DBUILD_BULLET2_DEMOS=OFF \
    -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF \
    -DBUILD_PYBULLET=OFF -DINSTALL_LIBS=ON -DUSE_GRAPHICAL_BENCHMARK=OFF \
    -DBUILD_BULLET3=OFF >"$work/bullet.log" 2>&1
  cmake --build "$work/build-bullet" -j "$jobs" --target BulletDynamics BulletCollision LinearMath \
    >>"$work/bullet.log" 2>&1
  mkdir -p "$prefix/lib" "$prefix/include/bullet"
  find "$work/build-bullet" -name 'lib*.a' -exec cp {} "$prefix/lib/" \;
  (cd "$work"/bullet-3.*/src && find . -name '*.h' -exec cp --parents {} "$prefix/include/bullet/" \;)
  echo "web: building Dear ImGui for the web (once)" >&2
  local im=("$work"/imgui-1.*)
  mkdir -p "$prefix/include/imgui" "$prefix/imgui-backends"
  cp "$im"/*.h "$prefix/include/imgui/"
  cp "$im"/backends/imgui_impl_sdl.* "$im"/backends/imgui_impl_opengl3* "$prefix/imgui-backends/"
  local objs=()
  for f in imgui imgui_draw imgui_tables imgui_widgets; do
    em++ -std=c++20 -O2 -DIMGUI_IMPL_OPENGL_ES3 -c "$im/$f.cpp" -o "$work/$f.o" &
    objs+=("$work/$f.o")
  done
  wait
  emar rcs "$prefix/lib/libimgui.a" "${objs[@]}"
  touch "$prefix/.done"
  rm -rf "$work"
  echo "$prefix"
}

cmd_build() {
  "$root/scripts/setup.sh" web
  local prefix
  prefix=$(build_deps)
  local launcher=()
  if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    # Paths relative to the tree, so a fresh clone reuses the objects of the last one.
    export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root}
  fi
  emcmake cmake -S "$root" -B "$out" -DCMAKE_BUILD_TYPE=Release -DCOACHLINE_WEB_DEPS="$prefix" "${launcher[@]}" \
    -DCOACHLINE_TESTS=OFF -DCOACHLINE_BENCH=OFF ${COACHLINE_WERROR:+-DCOACHLINE_WERROR=ON} >/dev/null
  cmake --build "$out" -j "$jobs" --target coachline
  echo "web: page in $out (index.html, coachline.js, coachline.wasm, coachline.data)"
}

cmd_serve() {
  local port=${1:-8080}
  [[ -f "$out/index.html" ]] || { echo "web: no page yet, run: bash scripts/web.sh build" >&2; exit 1; }
  echo "web: serving $out on http://localhost:$port/"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$out"
}

cmd_test() {
  [[ -f "$out/coachline.wasm" ]] || cmd_build
  local mods="$cache/npm/web-test"
  mkdir -p "$mods"
  cp "$root/tests/web/package.json" "$root/tests/web/package-lock.json" "$mods/"
  if ! cmp -s "$root/tests/web/package-lock.json" "$mods/node_modules/.package-lock.json.src" 2>/dev/null; then
    (cd "$mods" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --silent)
    cp "$root/tests/web/package-lock.json" "$mods/node_modules/.package-lock.json.src"
  fi
  NODE_PATH="$mods/node_modules" node "$root/tests/web/play_test.js" "$out" "$@"
}

case "${1:-}" in
  build) cmd_build ;;
  serve) shift; cmd_serve "$@" ;;
  test) shift; cmd_test "$@" ;;
  deps) build_deps ;;
  *) echo "usage: scripts/web.sh build|serve [port]|test" >&2; exit 2 ;;
esac
