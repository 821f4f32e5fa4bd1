# Benchmark: a fast drag (100 moves a second for two seconds) along a taskbar of 60 groups under
# Wine; how long the balloon goes on moving after the cursor stopped, for Ordex.exe (only the
# newest of queued moves is handled) and for Ordex_everymove.exe (every move is handled).
. "$(dirname "$0")/../tests/e2e/lib.sh"
fail() { echo "FAIL drag_lag: $*"; exit 1; }
now_ms() { echo $(($(date +%s%N) / 1000000)); }

xpt_restart --own-only --windows 60 || fail "xptaskbar did not start"
read -r l t r b <<<"$(win_run tbdump.exe | sed -n 's/^group 0 .* rect=\([-0-9]*\),\([-0-9]*\),\([-0-9]*\),\([-0-9]*\) .*/\1 \2 \3 \4/p')"
y=$(((t + b - 5) / 2))
x0=$(((l + r - 5) / 2))
span=800

run() {
  local exe=$1
  wine "$BIN/$exe" >/dev/null 2>&1 &
  sleep 3
  xdotool mousemove "$x0" "$y"; sleep 0.3; xdotool mousedown 1; sleep 0.3
  # 200 moves, 10 ms apart: along the bar, back, and along it again to stop at its far end.
  local cmd=() i x
  for i in $(seq 1 200); do
    x=$((i * 3 % 200)); [ "$x" -gt 100 ] && x=$((200 - x))
    [ "$i" -gt 180 ] && x=$((100 * (i - 180) / 20))
    cmd+=(mousemove $((x0 + span * x / 100)) "$y" sleep 0.01)
  done
  local start end balloon geo last settled
  start=$(now_ms)
  xdotool "${cmd[@]}"
  end=$(now_ms)
  balloon=$(xdotool search --onlyvisible --classname "$(echo "$exe" | tr 'A-Z' 'a-z')" 2>/dev/null | head -1)
  last=$(xdotool getwindowgeometry "$balloon" 2>/dev/null | sed -n 's/.*Position: \([0-9,-]*\).*/\1/p')
  local at_end=$last
  settled=$end
  while [ $(($(now_ms) - settled)) -lt 1500 ] && [ $(($(now_ms) - end)) -lt 60000 ]; do
    geo=$(xdotool getwindowgeometry "$balloon" 2>/dev/null | sed -n 's/.*Position: \([0-9,-]*\).*/\1/p')
    if [ "$geo" != "$last" ]; then last=$geo; settled=$(now_ms); fi
    sleep 0.01
  done
  xdotool mouseup 1
  echo "$exe: 200 moves sent in $((end - start)) ms; the balloon was at $at_end then and settled $((settled - end)) ms after the last move, at $last"
  wineserver -k; wineserver -w
  xpt_start --own-only --windows 60 >/dev/null || fail "xptaskbar did not restart"
}

{
  for round in 1 2 3; do
    run Ordex_everymove.exe
    run Ordex.exe
  done
} | tee "$E2E_OUT/bench-drag.txt" >&2
grep -q 'Ordex.exe: 200 moves' "$E2E_OUT/bench-drag.txt" && echo "PASS drag_lag" || echo "FAIL drag_lag: no figures"
