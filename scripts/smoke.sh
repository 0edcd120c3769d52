#!/usr/bin/env bash
# Windowed smoke test: runs the game under Xvfb (software GL) with a new data folder and the
# autopilot, one run per screenshot, and fails when a picture is blank or looks like another.
# Also runs the window tests on the X display, and lays out the main menu and Level1 on three
# screen shapes. Usage: smoke.sh [build folder]; COACHLINE_SMOKE_SHOTS=DIR keeps the pictures.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
game="$build/coachline"
tests="$build/coachline_tests"
if ! command -v xvfb-run >/dev/null; then
  echo "smoke: xvfb-run is not installed; skipped"
  exit 0
fi
for f in "$game" "$tests"; do
  [[ -x "$f" ]] || { echo "smoke: $f is not built" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
xvfb=(xvfb-run -a -s "-screen 0 1280x720x24")
passed=0
failed=0
pictures=()
compare=1  # 0: the picture is checked for content only, not against the others
pilot=(--autopilot)  # () for a run that only looks: the screen stays as it opens
keep=${COACHLINE_SMOKE_SHOTS:-}
[[ -n "$keep" ]] && mkdir -p "$keep"

# check NAME PICTURE OTHERS [LIKE]: the picture check (RenderSmokePicture) on one picture.
check() {
  if COACHLINE_SMOKE_PICTURE="$2" COACHLINE_SMOKE_OTHERS="$3" COACHLINE_SMOKE_LIKE="${4:-}" \
      "$tests" --gtest_filter='RenderSmokePicture.*' --gtest_brief=1 >"$work/$1.check" 2>&1; then
    echo "ok   $1"
    passed=$((passed + 1))
  else
    echo "FAIL $1:"
    grep -E "blank|look|readable" "$work/$1.check" | sed 's/^/    /'
    failed=$((failed + 1))
  fi
}

# shot NAME ARGS...: one run of the game that ends with a screenshot of NAME.
shot() {
  local name=$1
  shift
  local png="$work/$name.png" log="$work/$name.log"
  local others
  others=$(IFS=:; echo "${pictures[*]:-}")
  ((compare)) || others=""
  if ! "${xvfb[@]}" "$game" --data-dir "$work/data-$name" "${pilot[@]}" --screenshot "$png" "$@" \
      >"$log" 2>&1; then
    echo "FAIL $name: the game exited with an error"
    tail -n 5 "$log" | sed 's/^/    /'
    failed=$((failed + 1))
    return
  fi
  if [[ ! -s "$png" ]]; then
    echo "FAIL $name: no screenshot"
    failed=$((failed + 1))
    return
  fi
  check "$name" "$png" "$others"
  [[ -n "$keep" ]] && cp "$png" "$keep/$name.png"
  ((compare)) && pictures+=("$png")
}

# What the player sees: the X screen itself, which Xvfb keeps in a file, rather than the game's
# own screenshot, which draws apart. A frame drawn but never presented leaves the empty screen.
presented() {
  local dir="$work/screen" log="$work/presented.log"
  mkdir -p "$dir"
  xvfb-run -a -s "-screen 0 1280x720x24 -fbdir $dir" bash -c '
    "$1" --data-dir "$2" --autopilot --scene Level1 --seconds 10 >"$3" 2>&1 &
    sleep 7
    cp "$4/Xvfb_screen0" "$4/level1.xwd"
    wait' _ "$game" "$work/data-presented" "$log" "$dir"
  check presented-level1 "$dir/level1.xwd" \
    "$work/splash.png:$work/main_menu.png" "$work/level1.png"
}

# on_x FILTER WHAT PATTERN: tests that need the X display; on failure, their lines that match.
on_x() {
  local log
  log="$work/on-x-$((passed + failed)).log"
  if "${xvfb[@]}" "$tests" --gtest_filter="$1" --gtest_brief=1 >"$log" 2>&1; then
    echo "ok   $2"
    passed=$((passed + 1))
  else
    echo "FAIL $2:"
    grep -E "$3" "$log" | head -n 10 | sed 's/^/    /'
    failed=$((failed + 1))
  fi
}

# The start-up flow as a first-time player sees it: the terms dialog (answered by the autopilot
# after a second), the splash for 3.5 s, then the main menu.
shot splash --seconds 3
shot main_menu --seconds 8
# The first level, once it is in the build list: the track, the bus and the HUD, in the game's
# screenshot and then on the X screen.
if grep -q '"Level1"' "$root/assets/scenes/build.json"; then
  shot level1 --scene Level1 --seconds 4
  presented
fi

# Screen shapes: a portrait phone, a 4:3 tablet and a 21:9 phone. The pictures are kept for a
# look; the layout check (nothing off the screen, nothing overlapping) runs through the UI layer.
xvfb=(xvfb-run -a -s "-screen 0 2560x1440x24")
compare=0
for size in 720x1280 1024x768 2400x1080; do
  # The terms answered at a first launch, then a launch that stays on the main menu.
  "${xvfb[@]}" "$game" --data-dir "$work/data-shape-$size-menu" --autopilot --seconds 2 \
      >/dev/null 2>&1
  pilot=()
  shot "shape-$size-menu" --window-size "$size" --seconds 6
  pilot=(--autopilot)
  if grep -q '"Level1"' "$root/assets/scenes/build.json"; then
    shot "shape-$size-level1" --window-size "$size" --scene Level1 --seconds 6
  fi
done
compare=1
on_x 'Screens/MenuShapes.*:Screens/LevelShapes.*' "layout on 720x1280, 1024x768 and 2400x1080" \
  "overlaps|runs off|FAILED"
xvfb=(xvfb-run -a -s "-screen 0 1280x720x24")

# Away from the game: Level1 driving, the window hidden at 12 s and shown again at 17 s, then
# the pause dialog's Resume clicked. The level must pause and the fuel wait until the resume.
away() {
  "$game" --data-dir "$work/data-away" --autopilot --scene Level1 --seconds 26 --trace \
      >"$work/away.log" 2>&1 &
  local pid=$!
  sleep 12
  local wid
  wid=$(xdotool search --name Coachline | head -n 1)
  xdotool windowunmap "$wid"
  sleep 5
  xdotool windowmap "$wid"
  sleep 3
  xdotool mousemove 853 580 click 1  # Resume, at 1280x720
  wait "$pid"
}
if command -v xdotool >/dev/null; then
  export game work
  # The function goes in as text: xvfb-run does not pass exported functions on.
  "${xvfb[@]}" bash -c "$(declare -f away); away"
  paused=$(sed -n 's/^\[trace\] pause: fuel //p' "$work/away.log")
  resumed=$(sed -n 's/^\[trace\] resume: fuel //p' "$work/away.log")
  if [[ -n "$paused" && "$paused" == "$resumed" ]]; then
    echo "ok   away: paused at fuel $paused, the same at resume"
    passed=$((passed + 1))
  else
    echo "FAIL away: fuel at pause \"$paused\", at resume \"$resumed\""
    failed=$((failed + 1))
  fi
fi

on_x 'RenderWindow.*' "window tests on X" "Failure|FAILED"

echo "$passed passed, $failed failed"
((failed == 0))
