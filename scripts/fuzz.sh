#!/usr/bin/env bash
# Builds the libFuzzer programs with clang (build/fuzz) and runs every
# target for SECONDS seconds (default 60) on a copy of its committed corpus
# (fuzz/corpus/<target>/).  An input that crashes a target is left as
# build/fuzz/findings/<target>/crash-*; fix the fault, then add the input to
# the target's corpus so that the suite replays it.  The .xls target runs
# the library in a child process: a fault of the library stops that child
# only (its report appears in the log, the target reads it as a damaged
# file), and the executions counted are the parent's.
#   scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
jobs=${KB_JOBS:-3}
cmake -S . -B build/fuzz -DKB_M32=OFF -DKB_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build/fuzz --target fuzzers -j"$jobs"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for d in fuzz/corpus/*/; do targets+=("$(basename "$d")"); done
fi
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/scripts/lsan.supp}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
status=0
printf '%-16s %8s %12s %s\n' target seconds executions result
for t in "${targets[@]}"; do
  work=build/fuzz/work/$t
  findings=build/fuzz/findings/$t
  rm -rf "$work"
  mkdir -p "$work" "$findings"
  cp fuzz/corpus/"$t"/* "$work"/
  log=build/fuzz/$t.log
  start=$(date +%s)
  if build/fuzz/fuzz_"$t" "$work" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
       -max_len=65536 -artifact_prefix="$findings/" -print_final_stats=1 >"$log" 2>&1; then
    result=ok
  else
    result="FAILED (see $log)"
    status=1
  fi
  took=$(( $(date +%s) - start ))
  execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | tail -n 1 | grep -o '[0-9]*$' || echo "?")
  printf '%-16s %8s %12s %s\n' "$t" "$took" "$execs" "$result"
done
exit $status
