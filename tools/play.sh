#!/usr/bin/env bash
# Builds the game and starts it from the folder that holds its images.
set -euo pipefail
# A recording's file (--record, --replay) is named from where this was started.
arguments=()
file_follows=
for argument in "$@"; do
  if [ -n "$file_follows" ] && [[ $argument != /* ]]; then
    argument="$PWD/$argument"
  fi
  file_follows=
  case $argument in --record | --replay) file_follows=1 ;; esac
  arguments+=("$argument")
done
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target quendra-burger
cd build/textures
exec ../quendra-burger ${arguments[@]+"${arguments[@]}"}
