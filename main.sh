#!/usr/bin/env bash
# The main job: set up, build the 64-bit deliverable, the runner and the
# default workbook (nothing else: the tests are test.sh's), then design the
# example project through the pages in the runner, as a user would.
#   ./main.sh [WORKBOOK [SCRIPT]]
# WORKBOOK defaults to project/kestrabel.xlsx, made from the default workbook
# on first use; SCRIPT defaults to examples/pipe_rack_is.kbs.  The output
# sheets are saved in the workbook; the PDF and the DXF drawing are written
# beside it.  The exit status is the runner's: 0 when the session played
# through (the design finished), not 0 otherwise.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
scripts/build.sh main
workbook=${1:-project/kestrabel.xlsx}
script=${2:-examples/pipe_rack_is.kbs}
if [ ! -e "$workbook" ]; then
  mkdir -p "$(dirname "$workbook")"
  cp build/64/kestrabel.xlsx "$workbook"
  echo "new project workbook: $workbook"
fi
status=0
build/64/kbrun --strict --lib build/64/kestrabel64.so "$workbook" "$script" || status=$?
if [ "$status" -ne 0 ]; then
  echo "The session did not play through (status $status): see the messages above." >&2
  exit "$status"
fi
echo "Workbook: $workbook (the output sheets saved in it)"
