#!/usr/bin/env bash
# The frame benchmark on a real game: a recorded session replayed as fast as frames can be drawn,
# beside quendra-frame-benchmark's empty clear-and-swap frame, one after the other in one X server.
#   bash bench/replay-benchmark.sh [RECORDING]
# RECORDING is an absolute path; by default the session that the test app_replay_test records,
# build/replay-session.rec. Without a DISPLAY both run in a virtual X server of their own.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
recording=${1:-$root/build/replay-session.rec}
if [ ! -f "$recording" ]; then
  echo "replay-benchmark: no recording at $recording; record one with quendra-burger --record FILE" >&2
  echo "or run the test that records one: ctest --test-dir build -R app_replay_test" >&2
  exit 1
fi
cmake --build "$root/build" --target quendra-burger quendra-frame-benchmark >/dev/null
measure() {
  cd "$root/build/textures"
  ../quendra-frame-benchmark
  # The game's console goes nowhere; the frame report comes on standard error.
  ../quendra-burger --replay "$recording" --replay-speed max 2>&1 >/dev/null
}
if [ -n "${DISPLAY:-}" ]; then
  measure
else
  export -f measure
  export root recording
  bash "$root/tests/support/with-xvfb.sh" bash -c measure
fi
