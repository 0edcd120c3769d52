#!/usr/bin/env bash
# Reruns every generator in tools/levels into a temporary tree and fails when one of them does
# not reproduce the committed file it writes, byte for byte.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for gen in "$root"/tools/levels/*.py; do
  COACHLINE_LEVELS_OUT="$out" python3 "$gen" >/dev/null
done
status=0 count=0
while IFS= read -r -d '' file; do
  rel=${file#"$out"/}
  count=$((count + 1))
  if ! cmp -s "$file" "$root/$rel"; then
    echo "differs from its generator: $rel" >&2
    status=1
  fi
done < <(find "$out" -type f -print0)
if [ "$count" -eq 0 ]; then
  echo "no generator wrote anything" >&2
  exit 1
fi
[ "$status" -eq 0 ] && echo "regen_check: $count files reproduced"
exit "$status"
