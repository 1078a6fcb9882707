#!/usr/bin/env bash
# Builds a fuzzer with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) in the given
# folder (build-fuzz/ by default) and runs it for 30 seconds from its seed corpus: the image reader's
# (fuzz-ppm-reader, tests/fuzz/corpus) unless another target and corpus are named.
#   run-fuzzer.sh [BUILD-FOLDER [TARGET CORPUS]]
# Fails on a crash, a leak, undefined behaviour or an input that takes longer than 10 seconds.
# Where clang or its libFuzzer is missing it says so and exits with 77, which CTest counts as skipped.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build-fuzz}
target=${2:-fuzz-ppm-reader}
seeds=${3:-tests/fuzz/corpus}
cd "$root"
skip() {
  echo "run-fuzzer: SKIPPED: $1 (Debian packages clang and libclang-rt-14-dev)"
  exit 77
}
command -v clang++ >/dev/null 2>&1 || skip "clang++ is missing"
mkdir -p "$build"
probe="$build/probe"
printf '%s\n' '#include <cstddef>' '#include <cstdint>' \
  'extern "C" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }' >"$probe.cpp"
clang++ -fsanitize=fuzzer,address,undefined "$probe.cpp" -o "$probe" >/dev/null 2>&1 ||
  skip "clang++ cannot link a libFuzzer program with the sanitizers"
CC=clang CXX=clang++ cmake -S tests/fuzz -B "$build" >/dev/null
cmake --build "$build" -j "$(nproc)" --target "$target"
# New inputs go to a scratch corpus; the seeds in the source tree stay as they are.
rm -rf "$build/corpus"
mkdir -p "$build/corpus"
log="$build/fuzz.log"
echo "Running $target for 30 s (log in $log)"
if ! "$build/$target" -max_total_time=30 -timeout=10 -max_len=4096 -print_final_stats=1 \
    -artifact_prefix="$build/" \
    "$build/corpus" "$seeds" >"$log" 2>&1; then
  grep -v '^Bitmaps not implemented$' "$log" | tail -n 80 >&2
  echo "run-fuzzer: the fuzzer found a fault; the failing input is in $build/" >&2
  exit 1
fi
grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)' "$log" || true
