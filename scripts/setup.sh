#!/usr/bin/env bash
# Installs the Debian packages the game builds and runs with, only those that are missing.
# `setup.sh web` adds what the browser build and its test need.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git ccache
  libsdl2-dev libsdl2-mixer-dev
  libepoxy-dev libgl-dev
  libbullet-dev
  libimgui-dev
  nlohmann-json3-dev
  libglm-dev
  libstb-dev
  libcli11-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth libgl1-mesa-dri
  glmark2-x11  # scripts/bench.sh: the software rasteriser's yardstick for windowed frames
  xdotool  # the smoke test hides the window and clicks, as a player switching away does
  fonts-dejavu-core
  # The fuzz flavour: libFuzzer comes with clang's runtime libraries.
  clang libclang-rt-14-dev
)
if [[ "${1:-}" == web ]]; then
  packages+=(
    emscripten   # C++ to WebAssembly (brings clang, lld, binaryen)
    node-acorn   # emscripten's JavaScript optimiser loads it through NODE_PATH
    nodejs       # runs emscripten's tools and the browser test
    dpkg-dev     # dpkg-source unpacks the SDL2, Bullet and imgui source packages
    chromium     # the browser the test drives (headless, software WebGL)
    python3      # `web.sh serve`
  )
fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

echo "setup: installing ${missing[*]}"
sudo=""
if [[ $(id -u) -ne 0 ]]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
