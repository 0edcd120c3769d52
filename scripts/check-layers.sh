#!/usr/bin/env bash
# The layering rules, checked on the #include lines: check-layers.sh [ROOT]
#   - platform/ includes no game folder, and the floor (game_state/) includes no game folder;
#   - no game folder includes app/ (the roof);
#   - outside platform/, no game code (src/, tools/autopilot/) includes SDL, GL, Bullet, ImGui
#     or JSON headers;
#   - the autopilot (tools/autopilot/) includes no game headers: it plays through the platform.
# A game folder is any folder right under src/ but platform/. Prints each violation as
# "file:line: rule" and exits 1 when there is one.
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"
[[ -d src ]] || { echo "check-layers: no src/ under $root" >&2; exit 2; }

game=()
for d in src/*/; do
  d=${d%/}; d=${d#src/}
  [[ "$d" == platform ]] || game+=("$d")
done
game_re=$(IFS='|'; echo "${game[*]}")
floor=game_state
lower_re=$(IFS='|'; echo "${game[*]}" | tr '|' '\n' | grep -vx "$floor" | paste -sd'|')
third_party='<(SDL[^>]*|GL/[^>]*|epoxy/[^>]*|imgui[^>]*|btBulletDynamicsCommon\.h|bullet/[^>]*|Bullet[A-Za-z]*/[^>]*|LinearMath/[^>]*|nlohmann/[^>]*)>'

failed=0
# check DIR REGEX RULE: every #include in DIR matching REGEX breaks RULE.
check() {
  local dir=$1 regex=$2 rule=$3 hits
  [[ -d "$dir" && -n "$regex" ]] || return 0
  hits=$(grep -rnE --include='*.h' --include='*.cpp' \
    "^[[:space:]]*#[[:space:]]*include[[:space:]]*$regex" "$dir" | cut -d: -f1,2 || true)
  [[ -z "$hits" ]] && return 0
  sed "s|\$|: $rule|" <<<"$hits"
  failed=1
}

check src/platform "\"($game_re)/" "platform/ includes a game folder"
check "src/$floor" "\"($lower_re)/" "the floor ($floor/) includes a game folder"
for d in "${game[@]}"; do
  [[ "$d" == app ]] || check "src/$d" '"app/' "a game folder includes app/"
  check "src/$d" "$third_party" "game code outside platform/ includes SDL, GL, Bullet, ImGui or JSON"
done
check tools/autopilot "$third_party" "game code outside platform/ includes SDL, GL, Bullet, ImGui or JSON"
check tools/autopilot "\"($game_re)/" "the autopilot includes game headers"

if ((failed)); then
  echo "check-layers: the layering rules above are broken (see scripts/check-layers.sh)" >&2
  exit 1
fi
echo "check-layers: ok"
