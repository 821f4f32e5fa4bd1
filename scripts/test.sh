#!/usr/bin/env bash
# Installs what is missing, builds both trees, runs the unit tests, then the e2e scenarios.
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

unit_log=build/unit.log
(cd build/native && ctest --output-on-failure -j2) >"$unit_log" 2>&1
unit_rc=$?
tail -n 40 "$unit_log"
unit_total=$(sed -n 's/.*tests passed, \([0-9]*\) tests failed out of \([0-9]*\).*/\2/p' "$unit_log")
unit_failed=$(sed -n 's/.*tests passed, \([0-9]*\) tests failed out of \([0-9]*\).*/\1/p' "$unit_log")
unit_total=${unit_total:-0}; unit_failed=${unit_failed:-1}
[ "$unit_rc" -ne 0 ] && [ "$unit_failed" -eq 0 ] && unit_failed=1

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
