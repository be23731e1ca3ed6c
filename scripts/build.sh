#!/usr/bin/env bash
# Builds both deliverables and their test programs:
#   build/64/kestrabel64.so   build/32/kestrabel32.so
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
cmake -S . -B build/64 -DKB_M32=OFF >/dev/null
cmake --build build/64 -j"$jobs"
cmake -S . -B build/32 -DKB_M32=ON -DKB_PEER_LIB="$PWD/build/64/kestrabel64.so" >/dev/null
cmake --build build/32 -j"$jobs"
