# e2e: dragging taskbar buttons with the real mouse under Wine. Ordex.exe with KIV_Hook_.dll
# follows a slow drag along xptaskbar's toolbar, shows its balloon meanwhile and moves the group
# on release: in front of another group, to the end, cancelled with the right button, and on a
# taskbar docked at the left.
. "$(dirname "$0")/lib.sh"

fail() { echo "FAIL drag: $*"; exit 1; }

start_ordex() {
  wine "$BIN/Ordex.exe" >/dev/null 2>&1 &
  # Up when its main window has come and gone again: the hook is active then.
  wait_for 100 xdotool search --name '^Ordavia$' >/dev/null || fail "Ordex did not start"
  sleep 1.5
}

# Presses on group FROM, moves in small steps to X,Y and releases. Extra arguments run as
# xdotool commands just before the release.
drag() {
  local from=$1 x=$2 y=$3; shift 3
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
  "$@"
  xdotool mouseup 1
  sleep 1
}
nothing() { :; }

xpt_restart --own-only --windows 5 || fail "xptaskbar did not start"
start_ordex
[ "$(order)" = "Window 1,Window 2,Window 3,Window 4,Window 5" ] || fail "unexpected start: $(order)"

# Window 4 dropped on the left half of Window 2: in front of it. The balloon shows mid-drag.
read -r x y <<<"$(middle 1)"
# The balloon shows on a timer after the last move: look again for a while on a loaded machine.
mid_drag() {
  local deadline=$((SECONDS + 4))
  seen=$(bubble_pixels drag-middle)
  while [ "${seen:-0}" -le 2000 ] && [ "$SECONDS" -lt "$deadline" ]; do
    sleep 0.3
    seen=$(bubble_pixels drag-middle)
  done
}
drag 3 $((x - 40)) "$y" mid_drag
[ "${seen:-0}" -gt 2000 ] || fail "no balloon during the drag (${seen:-0} bubble pixels)"
[ "$(order)" = "Window 1,Window 4,Window 2,Window 3,Window 5" ] || fail "drop in front of Window 2 gave $(order)"
after=$(bubble_pixels drag-after)
[ "${after:-0}" -lt 100 ] || fail "the balloon stayed after the drop"

# Window 1 dropped over the right half of the last group, well above the bar: the end.
read -r x y <<<"$(middle 4)"
drag 0 $((x + 40)) $((y - 150))
[ "$(order)" = "Window 4,Window 2,Window 3,Window 5,Window 1" ] || fail "drop at the end gave $(order)"

# A right click during the drag cancels it.
read -r x y <<<"$(middle 0)"
drag 3 $((x - 40)) "$y" xdotool click 3 mousemove_relative 3 0 sleep 0.3
[ "$(order)" = "Window 4,Window 2,Window 3,Window 5,Window 1" ] || fail "a cancelled drag moved: $(order)"

# A taskbar docked at the left: drag down along it.
xpt_restart --own-only --windows 4 --edge left || fail "xptaskbar did not start at the left"
start_ordex
read -r x y <<<"$(middle 3)"
drag 0 $((x + 100)) $((y - 5))
[ "$(order)" = "Window 2,Window 3,Window 1,Window 4" ] || fail "drag at the left edge gave $(order)"
shot drag-left
echo "PASS drag"
