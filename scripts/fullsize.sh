#!/usr/bin/env bash
# The whole process at full size: writes a 51-joint x 251-combination ETABS
# export (build/fullsize/reactions.csv), then plays the full-size session
# with the 64-bit runner on a fresh copy of the default workbook in
# build/fullsize/, timing it.  Needs a native build (scripts/build.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
out=build/fullsize
mkdir -p "$out"
python3 examples/fullsize/make_reactions.py "$out/reactions.csv"
cp build/64/kestrabel.xlsx "$out/kestrabel.xlsx"
rm -f "$out/FS-P1.pdf" "$out/FS-P1.dxf"
time build/64/kbrun --strict --lib build/64/kestrabel64.so "$out/kestrabel.xlsx" examples/fullsize/fullsize_eu.kbs
