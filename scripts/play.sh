#!/usr/bin/env bash
# Sets up, builds and runs the game. Without a display it runs a headless demo with the autopilot.
# Extra arguments go to the game, e.g. scripts/play.sh --data-dir /tmp/coachline
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" plain >/dev/null
game="$root/build/coachline"
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "play: no display, running the headless demo: the autopilot plays Level1 to its result"
  exec "$game" --headless --autopilot --scene Level1 --until-result --summary --seconds 300 "$@"
fi
exec "$game" "$@"
