# e2e: a drag during which the taskbar changes. While the button is held a second window of the
# program in front opens and joins its group, or that program's window closes; the release moves
# the group the user pressed to the place the balloon showed, or nothing when that group is gone.
# Every window left is still on the taskbar in a group of its own.
. "$(dirname "$0")/lib.sh"

fail() { echo "FAIL drag-changing: $*"; exit 1; }
probe() { win_run xptaskbar_probe.exe "$@"; }

start_ordex() {
  wine "$BIN/Ordex.exe" >/dev/null 2>&1 &
  wait_for 100 xdotool search --name '^Ordavia$' >/dev/null || fail "Ordex did not start"
  sleep 1.5
}

# Five programs; Alpha's may open a second window, which joins Alpha's group.
restart() {
  xpt_restart --own-only --group Alpha:Alpha --window Bravo --window Charlie --window Delta --window Echo ||
    fail "xptaskbar did not start"
  start_ordex
  [ "$(order)" = "Alpha,Bravo,Charlie,Delta,Echo" ] || fail "unexpected start: $(order)"
}

# The middle of the group whose text is $1, as tbdump reads it.
middle_of() {
  win_run tbdump.exe | sed -n "s/^group [0-9]* .* rect=\([-0-9]*\),\([-0-9]*\),\([-0-9]*\),\([-0-9]*\) .* text=$1\$/\1 \2 \3 \4/p" |
    head -1 | { read -r l t r b; [ -n "$b" ] && echo $(((l + r - 5) / 2)) $(((t + b - 5) / 2)); }
}

# Moves the held mouse in small steps to X,Y.
glide() {
  local x=$1 y=$2 i X Y
  eval "$(xdotool getmouselocation --shell)"
  for i in $(seq 1 10); do
    xdotool mousemove $((X + (x - X) * i / 10)) $((Y + (y - Y) * i / 10))
    sleep 0.06
  done
}

# Presses on the group with text FROM, aims at the left half of the group with text AIM, runs the
# change, aims at AIM again where the taskbar now has it (when it is still there) and releases.
drag_while() {
  local from=$1 aim=$2 name=$3; shift 3
  local sx sy x y
  read -r sx sy <<<"$(middle_of "$from")"
  [ -n "$sy" ] || fail "$name: no group $from"
  xdotool mousemove "$sx" "$sy"
  sleep 0.2
  xdotool mousedown 1
  sleep 0.3
  read -r x y <<<"$(middle_of "$aim")"
  glide $((x - 40)) "$y"
  sleep 0.4
  "$@"
  read -r x y <<<"$(middle_of "$aim")"
  glide $((x - 40)) "$y"
  xdotool mousemove_relative 2 0
  sleep 0.6
  shot "drag-changing-$name"
  xdotool mouseup 1
  sleep 1
}

# Every window given is on the taskbar, in a group whose windows are its own.
each_window_in_its_group() {
  local w dump
  dump=$(win_run tbdump.exe)
  for w in "$@"; do
    echo "$dump" | grep -q "windows=$w,$w text=" || fail "window $w is not in a group of its own: $dump"
  done
}

open_second() {
  second=$(probe open Alpha "Alpha 2" | sed -n 's/^opened //p')
  [ -n "$second" ] && [ "$second" != 0 ] || fail "the bar did not open Alpha 2"
  wait_for 50 eval '[[ "$(order)" == *"Alpha 2"* ]]' || fail "Alpha 2 did not join the taskbar: $(order)"
}
close_alpha() {
  probe close "$WIN_Alpha" >/dev/null
  wait_for 50 eval '[ "$(order)" = "Bravo,Charlie,Delta,Echo" ]' || fail "Alpha did not close: $(order)"
}

# A second window joins the group in front: Delta still lands in front of Bravo.
restart
drag_while Delta Bravo joined open_second
[ "$(order)" = "Alpha,Alpha 2,Delta,Bravo,Charlie,Echo" ] || fail "a window joining ahead gave $(order)"
each_window_in_its_group "$WIN_Bravo" "$WIN_Charlie" "$WIN_Delta" "$WIN_Echo"

# The group in front closes: Delta still lands in front of Bravo.
restart
drag_while Delta Bravo ahead-closed close_alpha
[ "$(order)" = "Delta,Bravo,Charlie,Echo" ] || fail "a group closing ahead gave $(order)"
each_window_in_its_group "$WIN_Bravo" "$WIN_Charlie" "$WIN_Delta" "$WIN_Echo"

# The dragged group itself closes: nothing moves.
restart
drag_while Alpha Delta dragged-closed close_alpha
[ "$(order)" = "Bravo,Charlie,Delta,Echo" ] || fail "a drag whose group closed moved: $(order)"
each_window_in_its_group "$WIN_Bravo" "$WIN_Charlie" "$WIN_Delta" "$WIN_Echo"
echo "PASS drag-changing"
