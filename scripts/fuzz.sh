#!/usr/bin/env bash
# libFuzzer runs of the targets in tests/fuzz, built with clang into build/fuzz.
#   scripts/fuzz.sh TARGET SECONDS   a long run, its corpus kept in build/fuzz/corpus/TARGET
#   scripts/fuzz.sh --short          a short fixed-seed run of every target, "PASS NAME" or
#                                    "FAIL NAME: why" each, with the executions it made
set -uo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
out=build/fuzz
# Fixed work per target in the short runs: repeatable, and a few seconds each on a loaded machine.
SHORT_RUNS=${FUZZ_SHORT_RUNS:-100000}

if ! scripts/build.sh fuzz >build/fuzz-build.log 2>&1; then
  tail -n 40 build/fuzz-build.log
  echo "FAIL fuzz_build: the fuzz targets did not build (build/fuzz-build.log)"
  exit 1
fi
# One line per target: its name, and the executions of its short run when it sets them.
targets=$(cut -d' ' -f1 "$out/tests/fuzz/targets.txt")

# Runs one target; prints its verdict line. $1 name, then libFuzzer's options.
run() {
  local name=$1; shift
  local log=$out/$name.log dir=$out/corpus/$name
  mkdir -p "$dir" "$out/crashes"
  (cd "$out/crashes" && "$root/$out/tests/fuzz/$name" "$@" "$root/$dir") >"$log" 2>&1
  local rc=$?
  local done_line
  done_line=$(grep -o 'Done [0-9]* runs in [0-9]* second(s)' "$log" | tail -1)
  if [ $rc -eq 0 ]; then
    echo "PASS $name: ${done_line#Done }"
  else
    grep -E 'ERROR|SUMMARY|Test unit written|deadly signal' "$log" | head -5
    echo "FAIL $name: exit $rc, see $log and $out/crashes"
  fi
  return $rc
}

if [ "${1:-}" = --short ]; then
  failed=0
  while read -r t runs; do
    # A fresh corpus each time, so the short run is the same every time.
    rm -rf "${out:?}/corpus/$t"
    run "$t" -seed=1 -runs="${FUZZ_SHORT_RUNS:-${runs:-$SHORT_RUNS}}" -max_len=2048 -max_total_time=60 </dev/null || failed=1
  done <"$out/tests/fuzz/targets.txt"
  exit $failed
fi

target=${1:?usage: scripts/fuzz.sh TARGET SECONDS | --short}
seconds=${2:?usage: scripts/fuzz.sh TARGET SECONDS | --short}
echo "$targets" | grep -qx "$target" || { echo "no fuzz target $target; there are: $targets"; exit 1; }
run "$target" -max_total_time="$seconds" -max_len=2048 -print_final_stats=1
