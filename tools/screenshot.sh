#!/usr/bin/env bash
# Takes docs/screenshot.png: the kitchen a few seconds after "o", a burger in its box on the belt.
# Usage: tools/screenshot.sh [build folder, default build] [output, default docs/screenshot.png]
# Builds the game, then runs it in a virtual X server of its own (needs Xvfb, xdotool, x11-apps, netpbm).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build}")
output=$(realpath -m "${2:-$root/docs/screenshot.png}")

if [ -z "${QUENDRA_SCREENSHOT_INNER:-}" ]; then
  cmake -S "$root" -B "$build" >/dev/null
  cmake --build "$build" -j "$(nproc)" --target quendra-burger >/dev/null
  QUENDRA_SCREENSHOT_INNER=1 exec bash "$root/tests/support/with-xvfb.sh" bash "$0" "$build" "$output"
fi

work=$(mktemp -d)
cd "$build/textures"
stdbuf -oL "$build/quendra-burger" >"$work/console" &
game=$!
trap 'kill "$game" 2>/dev/null; rm -rf "$work"' EXIT

# Polls a condition for up to 20 seconds.
wait_for() {
  for _ in $(seq 1 400); do
    if eval "$1"; then return 0; fi
    kill -0 "$game" 2>/dev/null || { echo "screenshot: the game ended" >&2; exit 1; }
    sleep 0.05
  done
  echo "screenshot: timed out waiting for: $1" >&2
  exit 1
}

window=""
wait_for 'window=$(xdotool search --onlyvisible --name "Quendra Burger Simulator" 2>/dev/null | head -n 1); [ -n "$window" ]'
wait_for 'grep -q "Works$" "$work/console"'
xdotool key --window "$window" o 2>/dev/null
wait_for 'grep -q "^Burger spawned in slot 0$" "$work/console"'
# At one belt unit a second the box is clear of the hood some four seconds after it spawns.
sleep 5
mkdir -p "$(dirname "$output")"
xwd -silent -id "$window" | xwdtopnm 2>/dev/null | pnmtopng >"$output"
echo "screenshot: $output"
