#!/usr/bin/env bash
# Re-makes the stored sessions in tests/recordings: each one played by the real game with xdotool
# input in a virtual X server, its recording and its console output kept side by side. The files
# committed there are the reference that every later version must replay unchanged; run this only
# to add a session, never to bring the old ones in line with a changed game.
#   bash tools/make-recordings.sh [FOLDER [NAME...]]   (default tests/recordings, every session)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
folder=$(mkdir -p "${1:-$root/tests/recordings}" && cd "${1:-$root/tests/recordings}" && pwd)
shift $(($# > 0 ? 1 : 0))
cd "$root"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j 8 --target quendra-burger quendra-make-recordings >/dev/null
bash tests/support/with-xvfb.sh build/tests/quendra-make-recordings "$folder" "$@"
