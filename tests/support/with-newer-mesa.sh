#!/usr/bin/env bash
# Runs a command with the Mesa unpacked by tools/fetch-newer-mesa.sh in FOLDER, for this command's
# processes only; exits 77 (skipped) when that Mesa is not there.
set -u
folder=$1
shift
libraries=$folder/root/usr/lib/x86_64-linux-gnu
if [ ! -f "$libraries/dri/swrast_dri.so" ]; then
  echo "with-newer-mesa: no Mesa unpacked in $folder (tools/fetch-newer-mesa.sh fetches it); skipped"
  exit 77
fi
export LD_LIBRARY_PATH=$libraries${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}
export LIBGL_DRIVERS_PATH=$libraries/dri
exec "$@"
