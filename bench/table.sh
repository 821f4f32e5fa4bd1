# The Wine figures of scripts/bench.sh, each beside its floor measured in the same run (sourced by
# bench/table-*.sh, one part each so that each fits the harness's time limit). Each figure is one
# line appended to $E2E_OUT/bench-rows.txt: name|measured|floor|ratio|goal.
. "$(dirname "${BASH_SOURCE[0]}")/../tests/e2e/lib.sh"
fail() { echo "FAIL $part: $*"; exit 1; }
# A bar of many windows under a loaded machine may miss xpt_start's wait once: one more try.
bar() { xpt_restart "$@" || xpt_restart "$@"; }
rows=$E2E_OUT/bench-rows.txt
row() { echo "$1|$2|$3|$4|$5" >>"$rows"; }
calc() { awk "BEGIN { printf \"$1\", $2 }"; }
field() { sed -n "s/.*$1[ =]\([-0-9.]*\).*/\1/p" | head -1; }

part_snapshot() {
  # ---- snapshots of 10, 60 and 200 groups, full and quick: the product's reader, its lean floor
  # and one round trip interleaved round by round, the fastest round of each counting
  for n in 10 60 200; do
    bar --own-only --windows "$n" || fail "xptaskbar did not start with $n windows"
    sleep 1
    rounds=$((400 / n + 4))
    for mode in full quick; do
      q=; [ $mode = quick ] && q=--quick
      out=$(win_run tbdump.exe $q --compare "$rounds")
      rt=$(echo "$out" | field roundtrip_ms)
      beyond=$(echo "$out" | field beyond_ms)
      lean=$(echo "$out" | field lean_ms)
      calls=$(echo "$out" | field snapshot_calls)
      leancalls=$(echo "$out" | field lean_calls)
      buttons=$(echo "$out" | field buttons)
      [ -n "$beyond" ] && [ -n "$lean" ] && [ -n "$rt" ] || fail "no snapshot figures for $n $mode: $out"
      [ $mode = full ] && row "one cross-process round trip, $n groups on the bar (ms)" "$rt" "" "" ""
      row "$mode snapshot, $n groups: ms beyond the settle pause / lean reader" "$beyond" "$lean" \
        "$(calc %.2f "$beyond / $lean")" "<= 1.25"
      row "$mode snapshot, $n groups: ms beyond the pause / (calls x round trip)" "$beyond" \
        "$(calc %.2f "$calls * $rt")" "$(calc %.2f "$beyond / ($calls * $rt)")" "<= 1.5"
      row "$mode snapshot, $n groups: cross-process calls per button / lean reader's" \
        "$(calc %.2f "$calls / $buttons")" "$(calc %.2f "$leancalls / $buttons")" \
        "$(calc %.2f "$calls / $leancalls")" ""
    done
  done
}

part_drag() {
  # ---- drag: 100 moves a second for two seconds over 60 groups, with and without the reuse
  bar --own-only --windows 60 || fail "xptaskbar did not start"
  sleep 1
  rt=$(win_run tbdump.exe --quick --compare 5 | field roundtrip_ms)
  read -r l t r b <<<"$(win_run tbdump.exe | sed -n 's/^group 0 .* rect=\([-0-9]*\),\([-0-9]*\),\([-0-9]*\),\([-0-9]*\) .*/\1 \2 \3 \4/p')"
  y=$(((t + b - 5) / 2)) x0=$(((l + r - 5) / 2))
  for exe in Ordex_dragcount Ordex_noreuse; do
    log=$E2E_TMP/$exe.txt
    wine "$BIN/$exe.exe" >"$log" 2>/dev/null &
    wait_for 100 xdotool search --name '^Ordavia$' >/dev/null || fail "$exe did not start"
    sleep 2
    xdotool mousemove "$x0" "$y"; sleep 0.3; xdotool mousedown 1; sleep 0.5
    cmd=()
    for i in $(seq 1 200); do
      x=$((i * 3 % 200)); [ "$x" -gt 100 ] && x=$((200 - x))
      cmd+=(mousemove $((x0 + 8 * x)) "$y" sleep 0.01)
    done
    xdotool "${cmd[@]}"
    sleep 1.5
    xdotool mouseup 1
    sleep 1
    label=$([ $exe = Ordex_dragcount ] && echo "with reuse" || echo "without reuse")
    handled=$(grep -c '^move ' "$log")
    [ "$handled" -gt 0 ] || fail "$exe handled no move"
    percall=$(awk -F'[ =]' '/^move / { s += $3; n++ } END { printf "%.1f", s / n }' "$log")
    us=$(awk -F'[ =]' '/^move / { s += $5; n++ } END { printf "%.0f", s / n }' "$log")
    lag=$(grep '^move ' "$log" | tail -1 | field lag_ms)
    row "drag $label: cross-process calls per handled move ($handled of 200 handled)" "$percall" "" "" \
      "<= 2 with reuse"
    row "drag $label: time one move takes (us) / round trip" "$us" "$(calc %.0f "$rt * 1000")" \
      "$(calc %.1f "$us / ($rt * 1000)")" ""
    row "drag $label: balloon settled after the last move's posting (ms, 1 ms ticks) / round trip" "$lag" "$rt" \
      "$(calc %.1f "$lag / $rt")" "<= 2 round trips"
    wineserver -k; wineserver -w
    xpt_start --own-only --windows 60 >/dev/null || fail "xptaskbar did not restart"
    sleep 1
  done

  # ---- hook: what one mouse event adds in a hooked process (the library's hook procedure runs
  # there once per event), against one PostMessageA
  n=${HOOK_BENCH_EVENTS:-2000}
  out=$(win_run hookclient.exe bench "$n")
  # The fastest block of each: the least disturbed by the machine's other work.
  post=$(echo "$out" | field "post_best ns")
  proc=$(echo "$out" | field "hookproc_best ns")
  logic=$(echo "$out" | field "logic ns")
  echo "$out" >&2
  [ -n "$post" ] && [ -n "$proc" ] || fail "no hook figures: $out"
  row "hook: the hook procedure per event (ns) / one PostMessageA" "$proc" "$post" "$(calc %.2f "$proc / $post")" "<= 3"
  row "hook: its own logic without system calls (ns) / one PostMessageA" "$logic" "$post" \
    "$(calc %.3f "$logic / $post")" ""
}

part_footprint() {
  # ---- footprint: memory over 2,000 list refreshes, CPU of one idle minute
  bar --own-only --windows 10 || fail "xptaskbar did not start"
  wine "$BIN/Ordex_refresh.exe" >"$E2E_TMP/refresh.txt" 2>/dev/null &
  wait_for 2800 grep -q '^rows=' "$E2E_TMP/refresh.txt" || fail "the refreshes did not finish"
  tr -d '\r' <"$E2E_TMP/refresh.txt" >"$E2E_OUT/bench-refresh.txt"
  start=$(field "start" <"$E2E_TMP/refresh.txt")
  warm=$(field "after100" <"$E2E_TMP/refresh.txt")
  row "Ordex private memory after start (KB; Wine: the process's RssAnon)" "$start" "" "" ""
  prev=$warm
  for n in 500 1000 1500 2000; do
    kb=$(grep "_kb after$n=" "$E2E_TMP/refresh.txt" | field "after$n")
    gdi=$(grep "_kb after$n=" "$E2E_TMP/refresh.txt" | field "gdi")
    user=$(grep "_kb after$n=" "$E2E_TMP/refresh.txt" | field "user")
    # Wine counts no GDI or USER objects per process; Windows does.
    objects=""
    [ "${gdi:-0}" != 0 ] && objects="; GDI $gdi, USER $user objects"
    row "Ordex private memory after $n list refreshes, list shown (KB$objects)" \
      "$kb" "$prev" "$((kb - prev)) KB" "no growth"
    prev=$kb
  done

  idle=${BENCH_IDLE_SECONDS:-60}
  bar --own-only --windows 10 || fail "xptaskbar did not start"
  wine "$BIN/Ordex.exe" >/dev/null 2>&1 &
  pid=$!
  wait_for 100 xdotool search --name '^Ordavia$' >/dev/null || fail "Ordex did not start"
  sleep 3
  grep -q 'Ordex.exe' "/proc/$pid/cmdline" 2>/dev/null || fail "pid $pid is not Ordex.exe"
  ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
  t0=$(ticks)
  sleep "$idle"
  t1=$(ticks)
  hz=$(getconf CLK_TCK)
  row "Ordex CPU per idle minute, window hidden (s; measured over ${idle} s)" \
    "$(calc %.3f "($t1 - $t0) / $hz * 60 / $idle")" "" "" "< 0.5"
}

