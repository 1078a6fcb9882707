#!/usr/bin/env bash
# Takes docs/screenshot.png: the game a moment after "o", a burger riding out of the hood.
# Usage: tools/screenshot.sh [build folder] [output file]; runs in a virtual X server of its own.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
output=$(realpath -m "${2:-$root/docs/screenshot.png}")

if [ -z "${QUENDRA_SCREENSHOT_INNER:-}" ]; then
  export QUENDRA_SCREENSHOT_INNER=1
  exec bash "$root/tests/support/with-xvfb.sh" bash "$0" "$build" "$output"
fi

work=$(mktemp -d)
cd "$build/textures"
stdbuf -oL "$build/quendra-burger" >"$work/console" &
game=$!
trap 'kill "$game" 2>/dev/null; rm -rf "$work"' EXIT

# Waits up to 20 s for a condition, polling.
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
xdotool key --window "$window" o
wait_for 'grep -q "^Burger spawned in slot 0$" "$work/console"'
# Let the burger ride out of the hood, about 3.5 belt units at the first order's speed.
sleep 3.5
mkdir -p "$(dirname "$output")"
xwd -silent -id "$window" | xwdtopnm 2>/dev/null | pnmtopng >"$output"
echo "screenshot: $output"
