#!/usr/bin/env bash
# Builds the game and starts it on the build's images. The options are the game's to read: it
# takes a recording's file (--record, --replay) from where this was started.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd -P)
# The build's progress goes to standard error: standard output is the game's commentary alone.
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" -j "$(nproc)" --target quendra-burger >&2
exec "$root/build/quendra-burger" --images "$root/build/textures" "$@"
