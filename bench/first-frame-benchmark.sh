#!/usr/bin/env bash
# Start-up to the first frame on screen: the real game started RUNS times (default 10), one after
# the other in one X server, with the swap-timing preload of the tests (tests/support/swap_timer.cpp).
# For each start: from the exec to the first buffer swap, and to the second (the warm-up's unseen
# passes lie between them); then the median of each.
#   bash bench/first-frame-benchmark.sh [RUNS] [GAME]
# GAME is the game's program (default build/quendra-burger), started from build/textures.
# Without a DISPLAY it runs in a virtual X server of its own.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-10}
cmake --build "$root/build" --target quendra-burger quendra_swap_timer >/dev/null
game=$(realpath "${2:-$root/build/quendra-burger}")
measure() {
  cd "$root/build/textures"
  local work
  work=$(mktemp -d)
  for run in $(seq "$runs"); do
    local log="$work/swaps-$run"
    (
      export LD_PRELOAD="$root/build/tests/libquendra_swap_timer.so" QUENDRA_SWAP_LOG="$log"
      at=$EPOCHREALTIME
      echo "exec ${at/[.,]/}" >"$log.exec"  # microseconds on the calendar clock
      exec "$game"
    ) >/dev/null 2>&1 &
    local pid=$!
    for _ in $(seq 2000); do
      [ -f "$log" ] && [ "$(grep -c '^swap' "$log")" -ge 2 ] && break
      sleep 0.01
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    cat "$log.exec" "$log" | awk -v run="$run" '
      $1 == "exec" { exec = $2 * 1000 } $1 == "start" { start = $2 } $1 == "startwall" { wall = $2 }
      $1 == "swap" && n < 2 { swap[n++] = $2 }
      END {
        if (n < 2) { printf "run %d: fewer than two frames shown\n", run; exit }
        at = wall - start  # the calendar time of the monotonic clock'"'"'s zero
        printf "run %d: timer loaded %.1f ms, first frame %.1f ms, second frame %.1f ms after exec\n",
          run, (wall - exec) / 1e6, (at + swap[0] - exec) / 1e6, (at + swap[1] - exec) / 1e6 }'
  done | tee "$work/rows"
  local first second
  first=$(awk '/first frame/ {print $9}' "$work/rows" | sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}')
  second=$(awk '/first frame/ {print $13}' "$work/rows" | sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}')
  echo "median of $(grep -c 'first frame' "$work/rows") runs: first frame $first ms, second frame $second ms after exec"
  rm -rf "$work"
}
if [ -n "${DISPLAY:-}" ]; then
  measure
else
  export -f measure
  export root runs game
  bash "$root/tests/support/with-xvfb.sh" bash -c measure
fi
