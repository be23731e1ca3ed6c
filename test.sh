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
ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:strict_string_checks=1} \
LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/scripts/lsan.supp} \
UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1} \
  ctest --test-dir build/san -j"$(nproc)" --output-on-failure || status=1
exit $status
