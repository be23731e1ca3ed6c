#!/usr/bin/env bash
# Builds what a command needs:
#   scripts/build.sh main   the main job's own targets: the 64-bit deliverable
#                           build/64/kestrabel64.so, the runner build/64/kbrun
#                           and the default workbook build/64/kestrabel.xlsx
#                           (with kbgen and kbbuild, which make it)
#   scripts/build.sh [all]  everything, both bitnesses: the above, the test
#                           programs and the benchmarks, and build/32 (the
#                           32-bit deliverable kestrabel32.so and its tests)
# A second run rebuilds nothing that is up to date.
set -euo pipefail
cd "$(dirname "$0")/.."
what=${1:-all}
jobs=$(nproc)
cmake -S . -B build/64 -DKB_M32=OFF >/dev/null
case $what in
  main)
    cmake --build build/64 -j"$jobs" --target kestrabel64 kbrun kbworkbook
    ;;
  all)
    cmake --build build/64 -j"$jobs"
    cmake -S . -B build/32 -DKB_M32=ON -DKB_PEER_LIB="$PWD/build/64/kestrabel64.so" >/dev/null
    cmake --build build/32 -j"$jobs"
    ;;
  *)
    echo "usage: scripts/build.sh [main|all]" >&2
    exit 64
    ;;
esac
