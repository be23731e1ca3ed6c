#!/usr/bin/env bash
# Sets up, builds both deliverables and runs the whole test suite three
# times: natively (64-bit), the 32-bit build under qemu, and the 64-bit
# build with AddressSanitizer and UndefinedBehaviorSanitizer (build/san; any
# finding fails the test that met it).  The fuzz corpora replay in both
# native suites.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
scripts/build.sh all
status=0

# run_shards DIR PROGRAM [EMULATOR...]: the GoogleTest cases of DIR/PROGRAM
# in nproc processes, one a shard (from DIR, as ctest runs them), for the
# builds whose program starts slowly (under qemu, with the sanitizers); every
# case runs, once.  The suite's script tests then run by ctest (label script).
run_shards() {
  local dir=$1 program=$2
  shift 2
  local shards pids=() i
  shards=$(nproc)
  for ((i = 0; i < shards; i++)); do
    (cd "$dir" && GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$i "$@" "./$program" >"shard$i.log" 2>&1) &
    pids+=($!)
  done
  for i in "${!pids[@]}"; do
    if wait "${pids[$i]}"; then
      grep -h "^\[  PASSED  \]" "$dir/shard$i.log" || true
    else
      status=1
      echo "shard $i of $shards failed ($dir/shard$i.log):"
      grep -E "^\[  FAILED  \]|ERROR: |runtime error|SUMMARY: " "$dir/shard$i.log" | head -n 40 || true
      tail -n 60 "$dir/shard$i.log"
    fi
  done
  ctest --test-dir "$dir" -j"$shards" --output-on-failure -L script || status=1
}

echo "== 64-bit suite"
ctest --test-dir build/64 -j"$(nproc)" --output-on-failure || status=1

echo "== 32-bit suite (qemu-i386)"
# One qemu start a shard rather than one a test.
run_shards build/32 tests32 qemu-i386 -L /

echo "== 64-bit suite with the sanitizers"
# Only the test program and what its tests run (the deliverable, the test
# library, the runner, the default workbook), at -O1.
cmake -S . -B build/san -DKB_M32=OFF -DKB_SANITIZE=ON >/dev/null
cmake --build build/san -j"$(nproc)" --target tests
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:strict_string_checks=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/scripts/lsan.supp}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
run_shards build/san tests
exit $status
