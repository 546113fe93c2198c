#!/usr/bin/env bash
# Runs every fuzz target for SECONDS, side by side, after replaying the
# kept regression inputs, and prints the executions of each.
# Usage: fuzz/run.sh SECONDS [BUILD_DIR]
# Builds the targets with clang into BUILD_DIR (default build-fuzz).
# New inputs go to BUILD_DIR/corpus/<target> (the seeds in
# fuzz/corpus/<target> are read, not written); a crash or a failed
# check leaves its input in BUILD_DIR/crashes/<target> and makes the
# script fail. Keep such an input in fuzz/regressions/<target>/.
set -euo pipefail
seconds=${1:?usage: fuzz/run.sh SECONDS [BUILD_DIR]}
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${2:-$root/build-fuzz}
targets=(catalogue decoder lines practice renderer)

cmake -S "$root" -B "$build" -DKESTREL_FUZZ=ON -DKESTREL_TESTS=OFF \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)" --target "${targets[@]/#/fuzz_}" >/dev/null

# Every kept input must pass as it is.
for t in "${targets[@]}"; do
  inputs=("$here/regressions/$t"/*)
  [ -e "${inputs[0]}" ] || continue
  "$build/fuzz/fuzz_$t" "${inputs[@]}" >"$build/regressions-$t.log" 2>&1 || {
    echo "fuzz_$t fails on a kept regression input:"
    tail -n 30 "$build/regressions-$t.log"
    exit 1
  }
done

# Longer inputs for whole practices and frame sequences; the decoder
# and the line reader stay short and fast.
declare -A maxlen=([catalogue]=2048 [decoder]=256 [lines]=256 [practice]=320 [renderer]=1024)
pids=()
for t in "${targets[@]}"; do
  mkdir -p "$build/corpus/$t" "$build/crashes/$t"
  dict=()
  [ "$t" = decoder ] && dict=("-dict=$here/keys.dict")
  "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -max_len="${maxlen[$t]}" \
    -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$build/crashes/$t/" "${dict[@]}" \
    "$build/corpus/$t" "$here/corpus/$t" >"$build/fuzz-$t.log" 2>&1 &
  pids+=($!)
done
failed=0
for i in "${!targets[@]}"; do
  wait "${pids[$i]}" || failed=1
done

printf '%-10s %14s %8s\n' target executions exec/s
for t in "${targets[@]}"; do
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/fuzz-$t.log")
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$build/fuzz-$t.log")
  printf '%-10s %14s %8s\n' "$t" "${runs:-?}" "${rate:-?}"
done
if [ "$failed" -ne 0 ]; then
  for t in "${targets[@]}"; do
    if grep -q -E 'ERROR|deadly signal|Test unit written' "$build/fuzz-$t.log"; then
      echo "== fuzz_$t found a fault:"
      grep -E -A 20 'ERROR|deadly signal' "$build/fuzz-$t.log" | head -n 40
      ls "$build/crashes/$t"
    fi
  done
  exit 1
fi
