# e2e: the wheel and the right button with the real mouse under Wine. A wheel turn over a taskbar
# button arms no drag, wheel turns during a drag neither pick another group nor drop one, and a
# right press held during a drag cancels it: its release drops nothing.
. "$(dirname "$0")/lib.sh"

fail() { echo "FAIL wheel: $*"; exit 1; }

start_ordex() {
  wine "$BIN/Ordex.exe" >/dev/null 2>&1 &
  # Up when its main window has come and gone again: the hook is active then.
  wait_for 100 xdotool search --name '^Ordavia$' >/dev/null || fail "Ordex did not start"
  sleep 1.5
}

# Moves in small steps from the cursor's place to X,Y.
glide() {
  local x=$1 y=$2 sx sy i steps=10
  eval "$(xdotool getmouselocation --shell | grep -E '^[XY]=')"
  sx=$X sy=$Y
  for i in $(seq 1 $steps); do
    xdotool mousemove $((sx + (x - sx) * i / steps)) $((sy + (y - sy) * i / steps))
    sleep 0.06
  done
  sleep 0.3
}

xpt_restart --own-only --windows 5 || fail "xptaskbar did not start"
start_ordex
start="Window 1,Window 2,Window 3,Window 4,Window 5"
[ "$(order)" = "$start" ] || fail "unexpected start: $(order)"

# Wheel turns over Window 4, then the cursor goes over the gap in front of Window 2 and stays
# past the polling that ends a drag whose release was missed.
read -r x4 y4 <<<"$(middle 3)"
read -r x2 y2 <<<"$(middle 1)"
xdotool mousemove "$x4" "$y4"
sleep 0.3
xdotool click 4 sleep 0.1 click 5
glide $((x2 - 40)) "$y2"
sleep 1.2
[ "$(order)" = "$start" ] || fail "wheel turns over a button moved a group: $(order)"

# A left drag of Window 4 with wheel turns over Window 2 on the way: Window 4 lands in front
# of Window 2, as if the wheel had not been turned.
xdotool mousemove "$x4" "$y4"
sleep 0.2
xdotool mousedown 1
sleep 0.3
glide $((x2 - 40)) "$y2"
xdotool click 4 sleep 0.2 click 5 sleep 0.2
glide $((x2 - 41)) "$y2"
xdotool mouseup 1
sleep 1
want="Window 1,Window 4,Window 2,Window 3,Window 5"
[ "$(order)" = "$want" ] || fail "a drag with wheel turns gave $(order)"

# A right press held during a drag of Window 1: moved on to the end with the right button down
# and let go there, then the left. Nothing moves.
read -r x1 y1 <<<"$(middle 0)"
read -r x5 y5 <<<"$(middle 4)"
xdotool mousemove "$x1" "$y1"
sleep 0.2
xdotool mousedown 1
sleep 0.3
glide $((x2 - 40)) "$y2"
xdotool mousedown 3
sleep 0.3
glide $((x5 + 40)) "$y5"
shot wheel-right-held
xdotool mouseup 3
sleep 0.4
xdotool mouseup 1
sleep 1
[ "$(order)" = "$want" ] || fail "a right press held during a drag still dropped a group: $(order)"
xdotool key Escape # a context menu the right click may have opened
echo "PASS wheel"
