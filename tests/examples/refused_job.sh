#!/usr/bin/env bash
# A design the engine refuses, played as the main job plays a session: the
# runner must stop with a status other than 0 and the engine's message in
# the transcript, and no drawing or PDF may be written.
#   refused_job.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
src=$1 build=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/kbrefused.XXXXXX")
trap 'rm -rf "$work"' EXIT
cp "$build/kestrabel.xlsx" "$work/kestrabel.xlsx"
cd "$src"
status=0
"$build/kbrun" --strict --lib "$build/kestrabel64.so" "$work/kestrabel.xlsx" tests/fixtures/sessions/no_safe_size.kbs \
  >"$work/transcript.txt" 2>&1 || status=$?
[ "$status" -ne 0 ] || { cat "$work/transcript.txt"; echo "the refused design ended with status 0"; exit 1; }
grep -qF 'Even a 1000 mm x 1500 mm pedestal fails for loads at Node-1 and LC-101.' "$work/transcript.txt" ||
  { cat "$work/transcript.txt"; echo "the transcript does not show the engine's message"; exit 1; }
if ls "$work"/*.pdf "$work"/*.dxf >/dev/null 2>&1; then echo "a refused design wrote files"; exit 1; fi
echo "refused with status $status and its message"
