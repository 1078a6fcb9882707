#!/usr/bin/env bash
# Builds the game and starts it from the folder that holds its images.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target quendra-burger
cd build/textures
exec ../quendra-burger "$@"
