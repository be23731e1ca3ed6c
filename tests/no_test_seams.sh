#!/bin/sh
# The deliverable holds none of the tests' seams: no symbol of the setters
# that only tests/fixtures/seams/ defines.  Usage: no_test_seams.sh LIBRARY
set -eu
symbols=$(nm -C "$1")
[ -n "$symbols" ] || { echo "no symbols read from $1"; exit 1; }
if printf '%s\n' "$symbols" | grep -E 'testing::|SetCheckStandIn|SetDrawingSteps'; then
    echo "$1 holds test seams"
    exit 1
fi
# The deliverable's own seams are there.
printf '%s\n' "$symbols" | grep -q 'CheckByStandIn' || { echo "$1: the seams not found"; exit 1; }
