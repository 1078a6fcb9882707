#!/usr/bin/env bash
# Builds the game and starts it from the folder that holds its images.
set -euo pipefail
# The options are the game's to check; only a recording's file (--record, --replay, also in the
# --option=FILE form) is named here from where this was started.
arguments=()
file_follows=
for argument in "$@"; do
  if [ -n "$file_follows" ] && [[ $argument != /* ]]; then
    argument="$PWD/$argument"
  fi
  file_follows=
  case $argument in
    --record | --replay) file_follows=1 ;;
    --record=/* | --replay=/*) ;;
    --record=?* | --replay=?*) argument="${argument%%=*}=$PWD/${argument#*=}" ;;
  esac
  arguments+=("$argument")
done
cd "$(dirname "$0")/.."
# The build's progress goes to standard error: standard output is the game's commentary alone.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target quendra-burger >&2
cd build/textures
exec ../quendra-burger ${arguments[@]+"${arguments[@]}"}
