# e2e: Ordex.exe killed while xptaskbar, which the hook has loaded KIV_Hook_.dll into, runs on;
# started again, it drags a group along the toolbar as before: the receiver and hook the killed
# one left recorded do not keep the new start from hooking.
. "$(dirname "$0")/lib.sh"

fail() { echo "FAIL hook-restart: $*"; exit 1; }

start_ordex() {
  wine "$BIN/Ordex.exe" >/dev/null 2>&1 &
  ordex=$!
  # Up when its main window has come and gone again: the hook is active then.
  wait_for 100 xdotool search --name '^Ordavia$' >/dev/null || fail "Ordex did not start"
  sleep 1.5
}

# Presses on group FROM, moves in small steps to X,Y and releases.
drag() {
  local from=$1 x=$2 y=$3
  read -r sx sy <<<"$(middle "$from")"
  xdotool mousemove "$sx" "$sy"
  sleep 0.2
  xdotool mousedown 1
  sleep 0.3
  local i steps=15
  for i in $(seq 1 $steps); do
    xdotool mousemove $((sx + (x - sx) * i / steps)) $((sy + (y - sy) * i / steps))
    sleep 0.06
  done
  sleep 0.4
  xdotool mouseup 1
  sleep 1
}

xpt_restart --own-only --windows 4 || fail "xptaskbar did not start"
start_ordex
[ "$(order)" = "Window 1,Window 2,Window 3,Window 4" ] || fail "unexpected start: $(order)"

# Mouse events over the toolbar run the hook in xptaskbar's thread, which loads the library there.
read -r x y <<<"$(middle 1)"
for dx in 0 10 20 10 0; do
  xdotool mousemove $((x + dx)) "$y"
  sleep 0.1
done

# Killed: no deactivation, no library end in Ordex; xptaskbar keeps its copy of the library.
kill -9 "$ordex" 2>/dev/null || fail "Ordex (pid $ordex) was not running"
wait "$ordex" 2>/dev/null
wait_for 100 sh -c '! xdotool search --name "^Ordavia" >/dev/null' || fail "Ordex's windows stayed after the kill"
sleep 1

start_ordex
# Window 4 dropped on the left half of Window 2: in front of it.
read -r x y <<<"$(middle 1)"
drag 3 $((x - 40)) "$y"
[ "$(order)" = "Window 1,Window 4,Window 2,Window 3" ] || fail "after the restart a drag gave $(order)"
shot hook-restart
echo "PASS hook-restart"
