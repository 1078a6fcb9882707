#!/bin/sh
# The linker of the layer's link check (tools/layers.cmake): on a failed link, says what it means.
#   sh link_check.sh "game/ calls beyond no other folder" c++ ... -o quendra_game_link_check
what=$1
shift
"$@" && exit 0
echo "Layer check failed: $what (the undefined references above; the folders it may call are the USES of its quendra_layer() call)" >&2
exit 1
