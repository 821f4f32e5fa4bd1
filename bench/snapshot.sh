# Benchmark: a full snapshot of 60 groups on xptaskbar under Wine, as time beyond the 10 ms
# settle pause and as cross-process calls per button.
. "$(dirname "$0")/../tests/e2e/lib.sh"
xpt_restart --own-only --windows 60 || { echo "FAIL snapshot: xptaskbar did not start"; exit 1; }
sleep 1
win_run tbdump.exe --bench 50 | tee "$E2E_OUT/bench-snapshot.txt" >&2
win_run tbdump.exe --quick --bench 50 | sed 's/^/quick: /' | tee -a "$E2E_OUT/bench-snapshot.txt" >&2
grep -q '^groups 60 ' "$E2E_OUT/bench-snapshot.txt" && echo "PASS snapshot" || echo "FAIL snapshot: not 60 groups"
