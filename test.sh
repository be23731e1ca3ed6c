#!/usr/bin/env bash
# Sets up, builds both deliverables and runs the whole test suite three
# times: natively (64-bit), the 32-bit build under qemu, and the 64-bit
# build with AddressSanitizer and UndefinedBehaviorSanitizer (build/san; any
# finding fails the test that met it).  The fuzz corpora replay in both
# native suites.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
scripts/build.sh
status=0
echo "== 64-bit suite"
ctest --test-dir build/64 -j"$(nproc)" --output-on-failure || status=1
echo "== 32-bit suite (qemu-i386)"
ctest --test-dir build/32 -j"$(nproc)" --output-on-failure || status=1
echo "== 64-bit suite with the sanitizers"
cmake -S . -B build/san -DKB_M32=OFF -DKB_SANITIZE=ON >/dev/null
cmake --build build/san -j"$(nproc)"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:strict_string_checks=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/scripts/lsan.supp}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
# The sanitized test program starts slowly, so its GoogleTest cases run in
# one process a shard (nproc shards, from the build folder as ctest runs
# them) rather than one a test; the suite's script tests then run by ctest.
shards=$(nproc)
pids=()
for ((i = 0; i < shards; i++)); do
  (cd build/san && GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$i ./tests >"shard$i.log" 2>&1) &
  pids+=($!)
done
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then
    grep -h "^\[  PASSED  \]" "build/san/shard$i.log" || true
  else
    status=1
    echo "sanitizer shard $i of $shards failed (build/san/shard$i.log):"
    grep -E "^\[  FAILED  \]|ERROR: |runtime error|SUMMARY: " "build/san/shard$i.log" | head -n 40 || true
    tail -n 60 "build/san/shard$i.log"
  fi
done
ctest --test-dir build/san -j"$shards" --output-on-failure -L script || status=1
exit $status
