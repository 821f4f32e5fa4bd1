#!/usr/bin/env bash
# Installs what is missing, builds both trees, runs the unit tests (plain, then under the
# sanitizers), short runs of the fuzz targets, then the e2e scenarios.
# Ends with the plain line "N passed, N failed" over everything it ran.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

scripts/deps.sh || exit 1
mkdir -p build
if ! scripts/build.sh all >build/build.log 2>&1; then
  tail -n 60 build/build.log
  echo "0 passed, 1 failed"
  exit 1
fi

# Runs ctest in build dir $1 into log $2; sets run_total and run_failed.
ctest_run() {
  (cd "$1" && ctest --output-on-failure -j2) >"$2" 2>&1
  local rc=$?
  tail -n 40 "$2"
  run_total=$(sed -n 's/.*tests passed, \([0-9]*\) tests failed out of \([0-9]*\).*/\2/p' "$2")
  run_failed=$(sed -n 's/.*tests passed, \([0-9]*\) tests failed out of \([0-9]*\).*/\1/p' "$2")
  run_total=${run_total:-0}; run_failed=${run_failed:-1}
  [ "$rc" -ne 0 ] && [ "$run_failed" -eq 0 ] && run_failed=1
}

ctest_run build/native build/unit.log
unit_total=$run_total; unit_failed=$run_failed

# The unit tests again under AddressSanitizer and UndefinedBehaviorSanitizer: any finding fails its test.
echo "unit tests under AddressSanitizer and UndefinedBehaviorSanitizer:"
if scripts/build.sh asan >build/asan-build.log 2>&1; then
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest_run build/asan build/asan.log
  unit_total=$((unit_total + run_total)); unit_failed=$((unit_failed + run_failed))
else
  tail -n 60 build/asan-build.log
  unit_total=$((unit_total + 1)); unit_failed=$((unit_failed + 1))
fi

# Short fixed-seed runs of every fuzz target; one pass or fail each.
fuzz_log=build/fuzz.log
scripts/fuzz.sh --short 2>&1 | tee "$fuzz_log"
fuzz_passed=$(grep -c '^PASS fuzz_' "$fuzz_log")
fuzz_failed=$(grep -c '^FAIL fuzz_' "$fuzz_log")
unit_total=$((unit_total + fuzz_passed + fuzz_failed)); unit_failed=$((unit_failed + fuzz_failed))

# Build-level checks on the shipped files.
check_failed=0
check_total=0
for check in tests/checks/*.sh; do
  [ -e "$check" ] || continue
  check_total=$((check_total + 1))
  if bash "$check"; then echo "PASS $(basename "$check" .sh)"; else echo "FAIL $(basename "$check" .sh)"; check_failed=$((check_failed + 1)); fi
done

e2e_log=build/e2e.log
E2E_NO_BUILD=1 scripts/e2e.sh 2>&1 | tee "$e2e_log"
e2e_passed=$(sed -n 's/^\([0-9]*\) passed, \([0-9]*\) failed$/\1/p' "$e2e_log" | tail -1)
e2e_failed=$(sed -n 's/^\([0-9]*\) passed, \([0-9]*\) failed$/\2/p' "$e2e_log" | tail -1)
e2e_passed=${e2e_passed:-0}; e2e_failed=${e2e_failed:-1}

passed=$((unit_total - unit_failed + check_total - check_failed + e2e_passed))
failed=$((unit_failed + check_failed + e2e_failed))
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
