#!/usr/bin/env bash
# scripts/check-layers.sh on a small planted tree: clean it passes; each planted include fails
# with its rule named.
set -euo pipefail
script=$(cd "$(dirname "$0")/../.." && pwd)/scripts/check-layers.sh
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

plant_clean_tree() {
  rm -rf "$tmp/tree"
  mkdir -p "$tmp/tree"/src/{platform/ui,game_state,app,level,menus} "$tmp/tree/tools/autopilot"
  cd "$tmp/tree"
  echo '#include <imgui.h>' >src/platform/ui/draw.cpp
  echo '#include "platform/ui/draw.h"' >src/game_state/keys.h
  echo '#include "game_state/keys.h"' >src/level/gameplay.cpp
  echo '#include "game_state/keys.h"' >src/menus/menu.cpp
  printf '#include "level/gameplay.h"\n#include "menus/menu.h"\n' >src/app/register_all.cpp
  echo '#include "platform/ui/pointers.h"' >tools/autopilot/skill.cpp
}

fails=0
expect() {  # expect WHAT FILE LINE RULE
  local what=$1 file=$2 line=$3 rule=$4 out rc=0
  plant_clean_tree
  echo "$line" >>"$file"
  out=$(bash "$script" "$tmp/tree" 2>&1) || rc=$?
  if ((rc != 1)) || ! grep -qF "$file:2: $rule" <<<"$out"; then
    echo "FAIL: $what: exit $rc, output:"; echo "$out"; fails=1
  fi
}

plant_clean_tree
if ! out=$(bash "$script" "$tmp/tree" 2>&1); then echo "FAIL: the clean tree: $out"; fails=1; fi

expect "platform includes a game folder" src/platform/ui/draw.cpp '#include "level/gameplay.h"' \
  "platform/ includes a game folder"
expect "the floor includes a game folder" src/game_state/keys.h '#include "menus/menu.h"' \
  "the floor (game_state/) includes a game folder"
expect "a game folder includes app" src/level/gameplay.cpp '#include "app/register_all.h"' \
  "a game folder includes app/"
for header in '<SDL.h>' '<GL/gl.h>' '<btBulletDynamicsCommon.h>' '<imgui.h>' '<nlohmann/json.hpp>'; do
  expect "game code includes $header" src/menus/menu.cpp "#include $header" \
    "game code outside platform/ includes SDL, GL, Bullet, ImGui or JSON"
done
expect "the autopilot includes SDL" tools/autopilot/skill.cpp '#include <SDL2/SDL.h>' \
  "game code outside platform/ includes SDL, GL, Bullet, ImGui or JSON"
expect "the autopilot includes a game header" tools/autopilot/skill.cpp \
  '#include "game_state/keys.h"' "the autopilot includes game headers"
exit $fails
