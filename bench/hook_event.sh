# Benchmark: what one mouse event costs a hooked process under Wine. The library's hook
# procedure timed on its own, and a mouse move from input to retrieval in a process, without
# and then with a listener attached (the system then runs the real KIV_Hook_.dll there).
. "$(dirname "$0")/../tests/e2e/lib.sh"
n=${HOOK_BENCH_EVENTS:-2000}
result="$E2E_OUT/bench-hook_event.txt"

win_run hookclient.exe bench "$n" | sed 's/^/unhooked: /' >"$result"

stop="$E2E_TMP/stop"
rm -f "$stop"
wine "$BIN/hookclient.exe" listen --stop-file "$(winepath -w "$stop")" --seconds 300 >"$E2E_TMP/client.out" 2>/dev/null &
client=$!
wait_for 150 grep -q '^ready ' "$E2E_TMP/client.out" || { echo "FAIL hook_event: listener did not start"; exit 1; }
win_run hookclient.exe bench "$n" | sed 's/^/hooked: /' >>"$result"
touch "$stop"
wait "$client"

before=$(sed -n 's/^unhooked: event us=\([0-9.]*\).*/\1/p' "$result")
after=$(sed -n 's/^hooked: event us=\([0-9.]*\).*/\1/p' "$result")
forwarded=$(tr -d '\r' <"$E2E_TMP/client.out" | grep -c '^move ')
echo "added us per event=$(awk -v a="$after" -v b="$before" 'BEGIN { printf "%.1f", a - b }') listener saw $forwarded moves" >>"$result"
cat "$result" >&2
[ -n "$before" ] && [ -n "$after" ] && [ "$forwarded" -ge "$n" ] && echo "PASS hook_event" \
  || echo "FAIL hook_event: $(tr '\n' ' ' <"$result")"
