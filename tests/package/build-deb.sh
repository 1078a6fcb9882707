#!/usr/bin/env bash
# Makes the Debian package into a fresh folder: build-deb.sh OUTPUT_DIR CPACK CPACK_CONFIG.
# Skipped (status 77) where the Debian tools that CPack needs are missing.
set -u
for tool in dpkg dpkg-deb dpkg-shlibdeps; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "build-deb: skipped: $tool is missing (Debian packages dpkg and dpkg-dev)"
    exit 77
  fi
done
rm -rf "$1" && "$2" -G DEB --config "$3" -B "$1"
