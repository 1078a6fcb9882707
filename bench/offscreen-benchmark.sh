#!/usr/bin/env bash
# A recording with no display, side by side with the windowed replay at --replay-speed max of the
# same recording, in one run:
#   verify   --verify on one core (taskset -c 0, LP_NUM_THREADS=0) against the windowed replay on
#            the same one core, and against the recorded time of play
#   export   frames a second of --export at 500x500 and 1920x1080, to PNG pictures, .mp4 and
#            .webm, on all the cores, against the windowed replay's frames a second
#   bash bench/offscreen-benchmark.sh [RECORDING]
# RECORDING defaults to tests/recordings/waste-to-game-over.rec (37 s of play); a ten-minute
# recording made by bench/make-long-recording.py is verified beside it. The windowed replay
# runs in a virtual X server of its own; everything else has no DISPLAY.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
recording=$(realpath "${1:-$root/tests/recordings/waste-to-game-over.rec}")
cmake --build "$root/build" --target quendra-burger >/dev/null
game=$root/build/quendra-burger
images=$root/build/textures
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

seconds() {  # the wall-clock seconds a command takes, its output dropped
  local start=$EPOCHREALTIME
  "$@" >/dev/null 2>"$work/errors" || true
  echo "$EPOCHREALTIME $start" | awk '{printf "%.3f", $1 - $2}'
}

# The recorded time of play: the end turn's first clock reading after the recording's first one.
played=$(awk '/^clock/ { t = $3 + $4 / 1000; if (!s) { s = 1; first = t } if (!($2 in seen)) { seen[$2] = t } }
              /^end/ { end = $2 } END { printf "%.3f", seen[end] - first }' "$recording")
turns=$(awk '/^end/ { print $2 }' "$recording")
echo "recording: $recording, $turns turns, $played s of play"

verify=$(env -u DISPLAY LP_NUM_THREADS=0 taskset -c 0 "$game" --images "$images" --verify "$recording" 2>&1 >/dev/null | tail -1)
verifyTime=$(seconds env -u DISPLAY LP_NUM_THREADS=0 taskset -c 0 "$game" --images "$images" --verify "$recording")
windowOne=$(seconds bash "$root/tests/support/with-xvfb.sh" env LP_NUM_THREADS=0 taskset -c 0 "$game" --images "$images" \
  --replay "$recording" --replay-speed max)
windowReport=$(grep 'replay at max speed' "$work/errors" || true)
windowAll=$(seconds bash "$root/tests/support/with-xvfb.sh" "$game" --images "$images" --replay "$recording" --replay-speed max)
windowAllReport=$(grep 'replay at max speed' "$work/errors" || true)
echo
echo "one core                   seconds    times the recorded time"
awk -v v="$verifyTime" -v w="$windowOne" -v p="$played" 'BEGIN {
  printf "--verify                   %7.3f   %8.1f\n", v, p / v
  printf "windowed at max            %7.3f   %8.1f   (with its X server)\n", w, p / w }'
echo "  $verify"
echo "  windowed: $windowReport"
python3 "$root/bench/make-long-recording.py" "$game" "$images" "$work/ten-minutes.rec"
long=$(seconds env -u DISPLAY LP_NUM_THREADS=0 taskset -c 0 "$game" --images "$images" --verify "$work/ten-minutes.rec")
awk -v v="$long" 'BEGIN { printf "--verify of ten minutes    %7.3f   %8.1f   (bench/make-long-recording.py; no window run)\n", v, 600 / v }'
echo "  $(tail -1 "$work/errors")"
echo
windowFps=$(echo "$windowAllReport" | sed -n 's/.* frames in [0-9.]* s, \([0-9.]*\) frames\/s.*/\1/p')
echo "all cores: the windowed replay at max draws $windowFps frames/s (${windowAllReport#*: })"
echo "export at 30 frames/s      frames   seconds   frames/s   times the recorded time"
for size in 500x500 1920x1080; do
  for out in pictures game.mp4 game.webm; do
    rm -rf "${work:?}/$out"
    took=$(seconds env -u DISPLAY "$game" --images "$images" --replay "$recording" --export "$work/$out" \
      --export-size "$size")
    frames=$(sed -n "s/.*exported \([0-9]*\) frames.*/\1/p" "$work/errors")
    awk -v s="$size" -v o="$out" -v f="$frames" -v t="$took" -v p="$played" 'BEGIN {
      printf "%-9s %-16s %6d   %7.3f   %8.1f   %8.2f\n", s, o, f, t, f / t, p / t }'
    rm -rf "${work:?}/$out"
  done
done
