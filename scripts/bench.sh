#!/usr/bin/env bash
# Benchmarks: bench.sh [all|micro|table] [google-benchmark flags]
#   micro  every program in bench/ (Google Benchmark)
#   table  the game itself with --benchmark: levels and menus headless and in a window under
#          Xvfb (Mesa's software rasteriser), with glmark2's shadow scene measured in the same run
#          as the yardstick; writes a Markdown table, each target beside its figure, to
#          $BENCH_OUT (default build/bench-table.md) and prints it.
# Windowed figures are noisy on a shared machine; the targets are ratios within one run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
what=${1:-all}
[[ $# -gt 0 ]] && shift
"$root/scripts/setup.sh"
"$root/scripts/build.sh" plain >/dev/null
game="$root/build/coachline"
out=${BENCH_OUT:-$root/build/bench-table.md}
windowed_seconds=${BENCH_WINDOWED_SECONDS:-12}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

micro() {
  for b in "$root"/build/bench_*; do
    echo "== $(basename "$b")"
    "$b" --benchmark_min_time=0.2 "$@"
  done
}

# field JSON PART STAT: one number of a --benchmark object ("frame_ms" "median", ...).
field() { sed -E "s/.*\"$2\":\\{[^}]*\"$3\":([0-9.]+).*/\\1/" <<<"$1"; }
top() { sed -E "s/.*\"$2\":([0-9.]+).*/\\1/" <<<"$1"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf (b > 0 ? "%.2f" : "-"), a / b }'; }
# steady JSON FIELD: frames that allocate at all are the level's events (a pickup, the start of
# play), not its steady frames, while they stay under one in ten.
steady() {
  awk -v n="$(top "$1" "$2")" -v f="$(top "$1" frames)" \
    'BEGIN { print (n == 0 ? "met" : (n * 10 < f ? "met: only event frames allocate" : "NOT met")) }'
}
verdict() { awk -v v="$1" -v t="$2" 'BEGIN { print (v <= t ? "met" : "NOT met") }'; }

run_game() {  # run_game [xvfb] ARGS...: prints the JSON line
  local d
  d=$(mktemp -d -p "$work")
  # A new data folder opens on the terms dialog, which only the autopilot answers: without it
  # a menu's figures would be the dialog's. A short autopilot run answers it first.
  if [[ " $* " != *" --autopilot "* ]]; then
    "$game" --headless --scene MainMenu --autopilot --seconds 3 --data-dir "$d" >/dev/null 2>&1 || true
  fi
  if [[ "$1" == xvfb ]]; then
    shift
    xvfb-run -a -s "-screen 0 1280x720x24" "$game" "$@" --benchmark --data-dir "$d" | tail -1
  else
    "$game" --headless "$@" --benchmark --data-dir "$d" | tail -1
  fi
}

table() {
  local rows=() cheapest=999999 glmark="" levels=() menus=(MainMenu LevelSelection BusSelection)
  for i in $(seq 1 15); do levels+=("Level$i"); done
  {
    echo "| What | Figure | Target | Verdict |"
    echo "|---|---|---|---|"
  } >"$out"

  # Headless minutes: the game loop's own time (the frames after the warm-up, scaled to a
  # minute of 3600 frames), not process start-up or the level's load. A minute takes some 50 ms,
  # so each level runs three times and keeps its fastest, the least disturbed by the machine.
  declare -A minute
  for l in "${levels[@]}"; do
    local j frames total run m
    minute[$l]=999999
    for run in 1 2 3; do
      j=$(run_game --scene "$l" --autopilot --seconds 60)
      frames=$(top "$j" frames)
      total=$(top "$j" total_ms)
      m=$(awk -v t="$total" -v f="$frames" 'BEGIN { printf "%.3f", t / 1000 * 3600 / f }')
      minute[$l]=$(awk -v a="${minute[$l]}" -v b="$m" 'BEGIN { print (b < a ? b : a) }')
    done
    cheapest=$(awk -v a="$cheapest" -v b="${minute[$l]}" 'BEGIN { print (b < a ? b : a) }')
  done
  for l in "${levels[@]}"; do
    local r speed
    r=$(ratio "${minute[$l]}" "$cheapest")
    speed=$(awk -v s="${minute[$l]}" 'BEGIN { printf "%.0f", 60 / s }')
    echo "| $l headless minute (autopilot, game loop) | ${minute[$l]} s = ${r}x the cheapest, ${speed}x real time | <= 1.5x the cheapest, >= 240x real time | $(verdict "$r" 1.5) / $(awk -v s="$speed" 'BEGIN { print (s >= 240 ? "met" : "NOT met") }') |" >>"$out"
  done

  # Allocations per steady frame, headless, levels and menus.
  for s in "${levels[@]}" "${menus[@]}"; do
    local j a bot=()
    [[ "$s" == Level[0-9]* ]] && bot=(--autopilot)
    j=$(run_game --scene "$s" "${bot[@]}" --seconds 20)
    a=$(top "$j" allocations_per_frame)
    echo "| $s headless: heap allocations per frame | $a on average; $(top "$j" allocating_frames) of $(top "$j" frames) frames allocate (frame median $(field "$j" frame_ms median) ms) | 0 in a steady frame | $(steady "$j" allocating_frames) |" >>"$out"
  done

  # Launch to the main menu headless, in instructions (callgrind counts them repeatably).
  if command -v valgrind >/dev/null; then
    local d ir
    d=$(mktemp -d -p "$work")
    ir=$(valgrind --tool=callgrind --callgrind-out-file="$work/cg.out" "$game" --headless \
      --seconds 5 --data-dir "$d" 2>&1 >/dev/null | sed -nE 's/.*Collected : ([0-9]+).*/\1/p')
    # 866416615: the same five seconds before clips were made lazily and headless audio went silent.
    echo "| Launch to the main menu headless (5 s), instructions | $ir = $(ratio "$((ir * 100))" 866416615)% of before | <= 5% of before | $(verdict "$(ratio "$((ir * 100))" 866416615)" 5) |" >>"$out"
  fi

  # Windowed: glmark2's shadow scene, then the levels and menus, in one run. glmark2 runs before,
  # halfway and after, and its median is the yardstick, so that a busy minute of the machine
  # weighs on both sides alike.
  if command -v xvfb-run >/dev/null && command -v glmark2 >/dev/null; then
    local marks=() windowed=(Level1 Level3 Level5 Level9 Level13 Level15 "${menus[@]}")
    declare -A shown
    glmark_once() {
      xvfb-run -a -s "-screen 0 1280x720x24" glmark2 --off-screen -s 1280x720 -b shadow 2>&1 |
        sed -nE 's/.*FrameTime: ([0-9.]+) ms.*/\1/p' | head -1
    }
    # The yardstick's own heap allocations a frame, counted by the game's hooks preloaded into
    # it: two runs of different lengths, so that its start-up cancels out.
    glmark_allocations() {
      local shim="$root/build/libcoachline_heap_count_shim.so" counts=() frames=() d ms
      [[ -f "$shim" ]] || { echo "-"; return; }
      for d in 3 6; do
        ms=$(xvfb-run -a -s "-screen 0 1280x720x24" env LD_PRELOAD="$shim" \
          COACHLINE_HEAP_COUNT_FILE="$work/glmark-heap-$d" \
          glmark2 --off-screen -s 1280x720 -b "shadow:duration=$d" 2>&1 |
          sed -nE 's/.*FrameTime: ([0-9.]+) ms.*/\1/p' | head -1)
        counts+=("$(sed -nE 's/heap allocations: ([0-9]+)/\1/p' "$work/glmark-heap-$d")")
        frames+=("$(awk -v d="$d" -v ms="$ms" 'BEGIN { printf "%.0f", d * 1000 / ms }')")
      done
      awk -v a="${counts[0]}" -v b="${counts[1]}" -v f="${frames[0]}" -v g="${frames[1]}" \
        'BEGIN { printf (g > f ? "%.0f" : "-"), (b - a) / (g - f) }'
    }
    marks+=("$(glmark_once)")
    local glmark_heap
    glmark_heap=$(glmark_allocations)
    for s in "${windowed[@]}"; do
      local bot=()
      [[ "$s" == Level[0-9]* ]] && bot=(--autopilot)
      shown[$s]=$(run_game xvfb --scene "$s" "${bot[@]}" --seconds "$windowed_seconds")
      if [[ "$s" == Level9 ]]; then marks+=("$(glmark_once)"); fi
    done
    marks+=("$(glmark_once)")
    glmark=$(printf '%s\n' "${marks[@]}" | sort -g | sed -n 2p)
    echo "| glmark2 --off-screen -s 1280x720 -b shadow | $glmark ms a frame (median of ${marks[*]}) | (yardstick) | |" >>"$out"
    echo "| glmark2's shadow scene: heap allocations per frame, counted by the game's hooks | $glmark_heap (a scene of a few draws, on the same driver) | (yardstick: Mesa's software driver allocates inside every draw) | |" >>"$out"
    for s in "${windowed[@]}"; do
      local j med p99 a note
      j=${shown[$s]}
      med=$(field "$j" frame_ms median)
      p99=$(field "$j" frame_ms p99)
      a=$(top "$j" game_allocations_per_frame)
      all=$(top "$j" allocations_per_frame)
      drv=$(top "$j" driver_allocations_per_frame)
      note="main thread CPU: update $(field "$j" cpu_update_ms median), physics $(field "$j" cpu_physics_ms median), render $(field "$j" cpu_render_ms median) ms"
      if [[ "$s" == Level[0-9]* ]]; then
        echo "| $s windowed 1280x720: median frame | $med ms = $(ratio "$med" "$glmark")x glmark2 ($note) | <= 2x glmark2 | $(verdict "$(ratio "$med" "$glmark")" 2) |" >>"$out"
        echo "| $s windowed: p99 frame | $p99 ms = $(ratio "$p99" "$med")x median | <= 1.5x median | $(verdict "$(ratio "$p99" "$med")" 1.5) |" >>"$out"
      else
        echo "| $s windowed 1280x720: median / p99 frame | $med / $p99 ms ($note) | (no target) | |" >>"$out"
      fi
      echo "| $s windowed: heap allocations per frame | game's code: $a on average, $(top "$j" game_allocating_frames) of $(top "$j" frames) frames allocate; with the driver: $all, $drv of them by Mesa's GL driver and the X11 libraries it presents through | 0 in a steady frame, in the game's code | $(steady "$j" game_allocating_frames) |" >>"$out"
    done
  else
    echo "| windowed figures | skipped: no xvfb-run or glmark2 | | |" >>"$out"
  fi
  echo "load average while measuring: $(cut -d' ' -f1-3 /proc/loadavg)" >>"$out"
  cat "$out"
}

case "$what" in
  micro) micro "$@" ;;
  table) table ;;
  all) micro "$@"; table ;;
  *) echo "bench.sh: all, micro or table" >&2; exit 2 ;;
esac
