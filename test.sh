#!/usr/bin/env bash
# Sets up, builds both deliverables and runs the whole test suite twice:
# natively (64-bit) and the 32-bit build under qemu.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
scripts/build.sh
status=0
echo "== 64-bit suite"
ctest --test-dir build/64 -j"$(nproc)" --output-on-failure || status=1
echo "== 32-bit suite (qemu-i386)"
ctest --test-dir build/32 -j"$(nproc)" --output-on-failure || status=1
exit $status
