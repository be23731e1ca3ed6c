#!/usr/bin/env bash
# The main job: set up, build both deliverables and the default workbook, then
# play a session in the runner against the project workbook.
#   ./main.sh [WORKBOOK [SCRIPT]]
# WORKBOOK defaults to project/kestrabel.xlsx, made from the default workbook
# on first use; SCRIPT defaults to workbook/sessions/main.kbs.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
scripts/build.sh
workbook=${1:-project/kestrabel.xlsx}
script=${2:-workbook/sessions/main.kbs}
if [ ! -e "$workbook" ]; then
  mkdir -p "$(dirname "$workbook")"
  cp build/64/kestrabel.xlsx "$workbook"
  echo "new project workbook: $workbook"
fi
build/64/kbrun --verbose --strict --lib build/64/kestrabel64.so "$workbook" "$script"
