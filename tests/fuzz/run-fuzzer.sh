#!/usr/bin/env bash
# Builds the reader's fuzzer with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# in the given folder (build-fuzz/ by default) and runs it for 30 seconds from the seed corpus.
# Fails on a crash, a leak, undefined behaviour or an input that takes longer than 10 seconds.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build-fuzz}
cd "$root"
if ! command -v clang++ >/dev/null 2>&1; then
  echo "run-fuzzer: clang++ is missing (Debian packages clang and libclang-rt-14-dev)" >&2
  exit 1
fi
CC=clang CXX=clang++ cmake -S tests/fuzz -B "$build" >/dev/null
cmake --build "$build" -j "$(nproc)"
# New inputs go to a scratch corpus; the seeds in the source tree stay as they are.
rm -rf "$build/corpus"
mkdir -p "$build/corpus"
log="$build/fuzz.log"
echo "Fuzzing readPpm for 30 s (log in $log)"
if ! "$build/fuzz-ppm-reader" -max_total_time=30 -timeout=10 -max_len=4096 -print_final_stats=1 \
    -artifact_prefix="$build/" \
    "$build/corpus" tests/fuzz/corpus >"$log" 2>&1; then
  grep -v '^Bitmaps not implemented$' "$log" | tail -n 80 >&2
  echo "run-fuzzer: the fuzzer found a fault; the failing input is in $build/" >&2
  exit 1
fi
grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)' "$log" || true
