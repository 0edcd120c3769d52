#!/usr/bin/env bash
# A listen check without speakers: the autopilot plays a scene in a virtual window while SDL's
# disk audio driver records the real mix; the recording becomes a WAV and its loudness, peak and
# zero crossings (a rough pitch) are printed for each second.
#   scripts/listen.sh [SCENE] [SECONDS] [OUT.wav]      (defaults: Level1 12 /tmp/coachline.wav)
# Needs a built game (scripts/build.sh plain), xvfb-run and python3.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
scene=${1:-Level1}
seconds=${2:-12}
out=${3:-/tmp/coachline.wav}
[[ "$seconds" =~ ^[0-9]+$ ]] || { echo "listen: SECONDS must be a whole number" >&2; exit 2; }
game="$root/build/coachline"
[[ -x "$game" ]] || { echo "listen: no $game; run scripts/build.sh plain first" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf -- "$work"' EXIT
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/mix.raw" \
  xvfb-run -a -s "-screen 0 1280x720x24" \
  "$game" --data-dir "$work/data" --scene "$scene" --autopilot --seconds "$seconds" \
  >"$work/log" 2>&1 || { cat "$work/log" >&2; exit 1; }
grep -q "^audio: disk, 44100 Hz, 2 channels" "$work/log" ||
  { echo "listen: the disk audio driver did not open as 44100 Hz stereo:" >&2; grep "^audio" "$work/log" >&2; exit 1; }
python3 - "$work/mix.raw" "$out" <<'PY'
import array, math, sys, wave
raw = array.array("f")
with open(sys.argv[1], "rb") as f:
    raw.frombytes(f.read())
left = raw[0::2]  # the mix is mono, sent to both channels
rate = 44100
with wave.open(sys.argv[2], "wb") as w:
    w.setnchannels(1)
    w.setsampwidth(2)
    w.setframerate(rate)
    w.writeframes(array.array("h", (int(max(-1.0, min(1.0, x)) * 32767) for x in left)).tobytes())
print(f"listen: {len(left) / rate:.1f} s written to {sys.argv[2]}")
for start in range(0, len(left) - rate + 1, rate):
    s = left[start:start + rate]
    rms = math.sqrt(sum(x * x for x in s) / len(s))
    peak = max(abs(x) for x in s)
    crossings = sum(1 for a, b in zip(s, s[1:]) if (a < 0) != (b < 0))
    print(f"  {start // rate:3d} s  rms {rms:.3f}  peak {peak:.3f}  crossings/s {crossings}")
PY
