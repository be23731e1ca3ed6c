#!/usr/bin/env bash
# Sets up and builds both deliverables.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
scripts/build.sh
echo "built: build/64/kestrabel64.so build/32/kestrabel32.so"
