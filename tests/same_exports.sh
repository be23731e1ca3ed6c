#!/usr/bin/env bash
# Both deliverables must export the same entry table, and nothing else.
set -euo pipefail
command -v nm >/dev/null || { echo "nm is not installed: install the Debian package binutils (scripts/setup.sh)"; exit 1; }
table() { nm -D --defined-only "$1" | awk '$2 == "T" { print $3 }' | sort; }
others() { nm -D --defined-only "$1" | awk '$2 != "T" && $2 != "A" { print $3 }'; }
a=$(table "$1"); b=$(table "$2")
if [ "$a" != "$b" ]; then
  echo "export tables differ:"; diff <(echo "$a") <(echo "$b") || true; exit 1
fi
for lib in "$1" "$2"; do
  extra=$(others "$lib")
  if [ -n "$extra" ]; then echo "$lib exports more than its entries:"; echo "$extra"; exit 1; fi
done
for need in KbStartUp KbRelease fmMat_ArrBarFac fmMat_ArrBarFac2 fmMat_DesLatTie fmMat_CalPedQua; do
  grep -qx "$need" <<<"$a" || { echo "missing entry $need"; exit 1; }
done
echo "same export table: $(wc -l <<<"$a") entries"
