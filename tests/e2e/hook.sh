# e2e: the real KIV_Hook_.dll reports a left-button drag over xptaskbar's toolbar to a client
# built on the program's mouse-hook component, with the toolbar as source and the screen
# coordinates xdotool used; once the client deactivates, the hook is gone.
. "$(dirname "$0")/lib.sh"

fail() { echo "FAIL hook: $*"; exit 1; }

out="$E2E_TMP/client.out"
stop="$E2E_TMP/stop"
rm -f "$stop"
stop_win=$(winepath -w "$stop" 2>/dev/null)
[ -n "$stop_win" ] || fail "no Windows path for $stop"

read -r _ left top right bottom toolbar_pid < <(win_run hookclient.exe rect "$TOOLBAR")
[ -n "$toolbar_pid" ] || fail "no rectangle for toolbar $TOOLBAR"

wine "$BIN/hookclient.exe" listen --stop-file "$stop_win" --seconds 60 >"$out" 2>/dev/null &
client=$!
wait_for 150 grep -q '^ready ' "$out" || fail "client did not activate: $(tr -d '\r' <"$out")"

# Press, move twice and release in the empty end of the toolbar, away from the buttons.
y=$(((top + bottom) / 2))
x0=$((right - 60)); x1=$((right - 45)); x2=$((right - 30))
xdotool mousemove "$x0" "$y"; sleep 0.3
xdotool mousedown 1; sleep 0.3
xdotool mousemove "$x1" "$y"; sleep 0.3
xdotool mousemove "$x2" "$y"; sleep 0.3
xdotool mouseup 1
wait_for 50 grep -q "^click src=$TOOLBAR .* movement=1" "$out"
shot hook

touch "$stop"
wait_for 100 grep -q '^deactivated' "$out" || fail "client did not deactivate"
wait "$client"
events=$(tr -d '\r' <"$out")

line_of() { echo "$events" | grep -nx "$1" | head -n1 | cut -d: -f1; }
press=$(line_of "click src=$TOOLBAR x=$x0 y=$y button=0 movement=0")
move1=$(line_of "move src=$TOOLBAR x=$x1 y=$y")
move2=$(line_of "move src=$TOOLBAR x=$x2 y=$y")
release=$(line_of "click src=$TOOLBAR x=$x2 y=$y button=0 movement=1")
[ -n "$press" ] || fail "no press at ($x0,$y) on the toolbar: $events"
[ -n "$move1" ] && [ -n "$move2" ] || fail "no moves to ($x1,$y) and ($x2,$y) on the toolbar: $events"
[ -n "$release" ] || fail "no release at ($x2,$y) on the toolbar: $events"
[ "$press" -lt "$move1" ] && [ "$move1" -lt "$move2" ] && [ "$move2" -lt "$release" ] \
  || fail "press, moves and release out of order: $events"

# The hook ran in the toolbar's own thread: the system loaded the library into xptaskbar.
hooked=$(echo "$events" | grep "^library pid=$toolbar_pid ")
[ "$hooked" = "library pid=$toolbar_pid loaded=1" ] \
  || fail "library not seen in the toolbar's process $toolbar_pid: $events"

# The client's unload detached its receiver and unhooked: a new client finds the block empty
# (or gone) and installs the hook afresh.
probe=$(win_run hookclient.exe probe | tr '\n' ' ')
case $probe in
  "block hook=0 count=0 attach=0 " | "block none attach=0 ") ;;
  *) fail "after deactivation a new client found: $probe" ;;
esac
echo "$probe" >"$E2E_TMP/probe.txt"

echo "$hooked" >"$E2E_OUT/hook-library.txt"
echo "PASS hook"
