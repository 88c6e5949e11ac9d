#!/usr/bin/env bash
# Start-up benchmark: runs the start-up probe RUNS times (default 7) in a
# private desktop session and prints each figure's minimum, median and
# maximum in milliseconds. Usage: tests/bench/startup.sh [BUILD_DIR] [RUNS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build}" && pwd)
runs=${2:-7}
source "$here/../e2e/lib.sh"
e2e_start
out="$E2E_WORK/figures.txt"
for _ in $(seq "$runs"); do
  "$build/bench/bench_startup" >>"$out" 2>/dev/null
  wait_until 10 "the display to return" screen_is 1024x768
done
awk '{v[$1]=v[$1]" "$2} END {for (k in v) print k, v[k]}' "$out" | while read -r name values; do
  sorted=$(tr ' ' '\n' <<<"$values" | grep -v '^$' | sort -n)
  n=$(wc -l <<<"$sorted")
  printf '%-40s min %7s  median %7s  max %7s  (n=%d)\n' "$name" \
    "$(head -1 <<<"$sorted")" "$(sed -n "$(((n + 1) / 2))p" <<<"$sorted")" "$(tail -1 <<<"$sorted")" "$n"
done
