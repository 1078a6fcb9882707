#!/usr/bin/env bash
# Fetches Mesa 25.0 from Debian's bookworm-backports and unpacks it into FOLDER (default
# build/mesa-25) without installing it: apt-get works on a package list of its own there, so the
# system's sources and driver stay as they are. The window and pick tests then load it for their
# own processes (tests/support/with-newer-mesa.sh). Exits 0 with a message when it cannot be had.
set -u
folder=$(realpath -m "${1:-build/mesa-25}")
if [ -f "$folder/root/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so" ]; then
  exit 0
fi
if ! command -v apt-get >/dev/null 2>&1 || ! command -v dpkg >/dev/null 2>&1; then
  echo "Mesa 25.0 not fetched: apt-get and dpkg are needed; the second run of the window tests is skipped"
  exit 0
fi
mkdir -p "$folder/lists/partial" "$folder/cache/archives/partial" "$folder/debs"
echo "deb [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm-backports main" \
  >"$folder/sources.list"
options=(-o "Dir::Etc::SourceList=$folder/sources.list" -o "Dir::Etc::SourceParts=/nonexistent"
  -o "Dir::State::Lists=$folder/lists" -o "Dir::Cache=$folder/cache" -o "Debug::NoLocking=1"
  -o "APT::Sandbox::User=$(id -un)")
if ! apt-get "${options[@]}" -qq update >"$folder/fetch.log" 2>&1 ||
  ! (cd "$folder/debs" && apt-get "${options[@]}" -qq download libgl1-mesa-dri libglx-mesa0 libegl-mesa0 mesa-libgallium libgbm1) \
    >>"$folder/fetch.log" 2>&1; then
  echo "Mesa 25.0 not fetched from bookworm-backports (see $folder/fetch.log); the second run of the window tests is skipped"
  exit 0
fi
for package in "$folder"/debs/*.deb; do
  dpkg -x "$package" "$folder/root"
done
echo "Mesa 25.0 unpacked into $folder/root"
