#!/usr/bin/env bash
# CPU time of the game and of the X server, at the waiting screen and in play, with the default
# frame limit, with --max-fps 30 and with --max-fps 0, one after the other in one X server.
#   bash bench/pacing-benchmark.sh [GAME] [SPAN_SECONDS]
# GAME is the game's program (default build/quendra-burger); each span lasts SPAN_SECONDS (5).
# Prints one row per option set, CPU as a percentage of one core; the figures are for comparing
# within one run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
game=$(realpath "${1:-$root/build/quendra-burger}")
span=${2:-5}
work=$(mktemp -d)
trap 'kill "$server" 2>/dev/null || true; rm -rf "$work"' EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xlog" &
server=$!
for _ in $(seq 400); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(head -n 1 "$work/display")"
ticks=$(getconf CLK_TCK)

# User and system time of a process, in clock ticks.
cpu() { awk '{print $14 + $15}' "/proc/$1/stat"; }
now() { date +%s.%N; }
# Waits up to 20 s for a console line that matches.
waitFor() { for _ in $(seq 400); do grep -q "$1" "$work/console" && return 0; sleep 0.05; done; return 1; }

# The percentage of one core that process $1 used over the span, and the frames in it as the
# game's "p" report counts them (frame count = FPS x elapsed ms / 1000).
frames() { awk '/^[0-9]+$/ {e=$1} /^FPS: / {f=$2} END {printf "%.0f", e * f / 1000}' "$work/console"; }
measureSpan() {
  local pid=$1 label=$2
  xdotool key --window "$wid" p 2>/dev/null
  sleep 0.5
  local f0 g0 x0 t0 f1 g1 x1 t1
  f0=$(frames); g0=$(cpu "$pid"); x0=$(cpu "$server"); t0=$(now)
  sleep "$span"
  xdotool key --window "$wid" p 2>/dev/null
  sleep 0.5
  f1=$(frames); g1=$(cpu "$pid"); x1=$(cpu "$server"); t1=$(now)
  awk -v l="$label" -v g=$((g1 - g0)) -v x=$((x1 - x0)) -v f=$((f1 - f0)) -v t0="$t0" -v t1="$t1" -v k="$ticks" \
    'BEGIN {d = t1 - t0; printf " | %s: game %.1f %%, X server %.1f %%, %.1f frames/s", l, 100 * g / k / d, 100 * x / k / d, f / d}'
}

for options in "" "--max-fps 30" "--max-fps 0"; do
  cd "$root/build/textures"
  # shellcheck disable=SC2086
  stdbuf -oL "$game" $options >"$work/console" 2>/dev/null &
  pid=$!
  wid=""
  for _ in $(seq 200); do
    wid=$(xdotool search --name "Quendra Burger Simulator" 2>/dev/null | head -n 1) && [ -n "$wid" ] && break
    sleep 0.05
  done
  waitFor "Works"
  sleep 1
  printf '%-14s' "${options:-default}"
  measureSpan "$pid" "waiting"
  xdotool key --window "$wid" o 2>/dev/null
  waitFor "Burger spawned in slot 0"
  measureSpan "$pid" "in play"
  echo
  xdotool keydown --window "$wid" Escape 2>/dev/null
  wait "$pid" || true
  xdotool keyup Escape 2>/dev/null || true
done
