#!/bin/sh
# The linker of a layer's link check (tools/layers.cmake): on a failed link, says what it means.
#   sh link_check.sh game "game/ calls functions beyond its own" c++ ... -o quendra_game_link_check
folder=$1
what=$2
shift 2
output=$("$@" 2>&1)
status=$?
[ -n "$output" ] && printf '%s\n' "$output" >&2
[ "$status" -eq 0 ] && exit 0
if printf '%s\n' "$output" | grep -q "libquendra_$folder\.a("; then
  echo "Layer check failed: $what (the undefined references above; the folders it may call are the USES of its quendra_layer() call)" >&2
else
  echo "The link check of $folder/ failed in a library it uses (above)" >&2
fi
exit 1
