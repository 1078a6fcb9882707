#!/usr/bin/env bash
# Builds the game and runs every test: rules, images, window tests under Xvfb (a second time on
# Mesa 25.0 from bookworm-backports, unpacked into build/mesa-25, not installed), the reader's fuzzer
# and the soak; then the unit and window tests again in a build with AddressSanitizer and
# UndefinedBehaviorSanitizer (build-sanitize/; tests/sanitize.cmake says what runs there and why).
set -euo pipefail
cd "$(dirname "$0")/.."

# Debian packages the tests need beyond a fresh machine: a virtual X server and its tools, a window
# manager and its remote (openbox, wmctrl, xprop), XFixes for the pointer tests, netpbm, clang for the
# fuzzer, libpng for the icon maker and the exported pictures, EGL with Mesa's vendor for the context
# with no display, ffmpeg (and its ffprobe) for the exported videos, and what the package tests run
# (CPack's dpkg-shlibdeps, the validators, man and groff, lintian).
packages=(xvfb xdotool x11-apps x11-utils openbox wmctrl libxfixes-dev netpbm clang libclang-rt-14-dev libpng-dev
  libegl-dev libegl-mesa0 ffmpeg dpkg-dev desktop-file-utils appstream man-db groff-base lintian)
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing ${missing[*]}"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
  else
    echo "The tests need these Debian packages: ${missing[*]}" >&2
    echo "Install them with: sudo apt-get install ${missing[*]}" >&2
    exit 1
  fi
fi

# Runs one build's tests. Under CI=true a skipped test fails the run, since there a skip means that
# an install step is missing: CTest counts a test that exits with 77 as skipped, and GoogleTest says
# "[  SKIPPED ]" for a test that skips itself inside a program that passes.
run_ctest() {
  local build=$1
  shift
  local report=$PWD/$build/Testing/test-report.xml
  ctest --test-dir "$build" --output-junit "$report" "$@"
  [ "${CI:-}" = true ] || return 0
  local skipped
  skipped=$(awk '/<testcase /{ match($0, /name="[^"]*"/); name = substr($0, RSTART + 6, RLENGTH - 7) }
                 /<skipped|\[  SKIPPED \]/{ if (!(name in seen)) { seen[name]; print name } }' "$report")
  if [ -n "$skipped" ]; then
    echo "These tests were skipped, which fails a CI run (is an install step missing?):" $skipped >&2
    return 1
  fi
}

jobs=$(nproc)
# Mesa 25.0 beside the system's driver, for the second run of the window and pick tests.
bash tools/fetch-newer-mesa.sh build/mesa-25
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"
# Unoptimised, which builds faster and keeps the sanitizers' reports exact.
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DQUENDRA_SANITIZE=ON
cmake --build build-sanitize -j "$jobs" --target quendra_sanitized_tests
run_ctest build --output-on-failure -j "$jobs"
run_ctest build-sanitize -L sanitized --no-tests=error --output-on-failure -j "$jobs"
