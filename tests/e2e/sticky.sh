# e2e: an order that sticks. With "Keep my order when windows are reopened" checked on the settings
# tab, three windows of one program are arranged by a drag; one is closed and a new window of the
# same kind opened: its button, appended at the end, goes back to its place. Ordavia is killed and
# started again, and a reopened window still goes back to its place.
. "$(dirname "$0")/lib.sh"

fail() { echo "FAIL sticky: $*"; exit 1; }
order_is() { [ "$(order)" = "$1" ]; }
listed() { order | grep -q "$1 - Sleepy"; }
unlisted() { ! listed "$1"; }

app=$E2E_TMP/app
mkdir -p "$app"
cp "$BIN/Ordex.exe" "$BIN/KIV_Hook_.dll" "$app/" || fail "Ordex.exe or KIV_Hook_.dll missing from $BIN"

# Only other programs' windows on the taskbar: three of sleepy, each a document of it.
xpt_restart --edge bottom || fail "xptaskbar did not start"
tray_start || fail "trayhost did not start"

# open NAME: a new window "NAME - Sleepy" of the sleepy program; its wine process id in PID_NAME.
open_doc() {
  local out=$E2E_TMP/sleepy-$1.out
  : >"$out"
  wine "$BIN/sleepy.exe" "$1 - Sleepy" 0 >"$out" 2>/dev/null &
  eval "PID_$1=$!"
  wait_for 100 grep -q '^ready ' "$out" || fail "sleepy $1 did not start"
  wait_for 100 listed "$1" || fail "$1 is not on the taskbar: $(order)"
}
close_doc() {
  local pid
  eval "pid=\$PID_$1"
  kill "$pid"
  wait "$pid" 2>/dev/null
  wait_for 100 unlisted "$1" || fail "$1 stayed on the taskbar: $(order)"
}

ordex_pid=
start_ordex() {
  local mark
  mark=$(wc -l <"$tray_log")
  wine "$app/Ordex.exe" >/dev/null 2>&1 &
  ordex_pid=$!
  wait_for 150 eval 'tail -n +$((mark + 1)) "$tray_log" | grep -q "tip=Ordavia"' || fail "no tray icon"
  sleep 1.5
}

# Drags group 0 behind the last group and lets go.
drag_first_to_end() {
  local last sx sy x y i
  last=$(($(win_run tbdump.exe | grep -c '^group ') - 1))
  read -r sx sy <<<"$(middle 0)"
  read -r x y <<<"$(middle "$last")"
  x=$((x + 30))
  xdotool mousemove "$sx" "$sy"
  sleep 0.2
  xdotool mousedown 1
  sleep 0.3
  for i in $(seq 1 12); do
    xdotool mousemove $((sx + (x - sx) * i / 12)) $((sy + (y - sy) * i / 12))
    sleep 0.06
  done
  sleep 0.4
  xdotool mouseup 1
}

for d in One Two Three; do open_doc $d; done
order_is "One - Sleepy,Two - Sleepy,Three - Sleepy" || fail "unexpected start order $(order)"
start_ordex

# ---- the settings tab: the check box turns the order on
xdotool mousemove $((tray_x + 15)) $((tray_y + 15)) click --repeat 2 --delay 80 1
wait_for 50 eval '[ -n "$(xdotool search --onlyvisible --name "^Ordavia$" | head -1)" ]' || fail "no main window"
sleep 1
main=$(xdotool search --onlyvisible --name '^Ordavia$' | head -1)
eval "$(xdotool getwindowgeometry --shell "$main")"
xdotool mousemove $((X + ${TAB_X:-130})) $((Y + ${TAB_Y:-45})) click 1
sleep 1
shot sticky-settings
xdotool mousemove $((X + 15 + 8 + 7)) $((Y + 52 + 156 + 10)) click 1
wait_for 50 eval 'wine reg query "HKCU\\Software\\Velmora\\Ordavia\\StickyOrder" /v Keep 2>/dev/null | grep -q 0x1' ||
  fail "checking the box did not turn the order on"
shot sticky-checked
xdotool key Escape
sleep 2

# ---- arranged by a drag; a closed window's successor goes back to its place
drag_first_to_end
wait_for 30 order_is "Two - Sleepy,Three - Sleepy,One - Sleepy" || fail "the drag gave $(order)"
sleep 2
close_doc Two
sleep 2
open_doc Two
wait_for 100 order_is "Two - Sleepy,Three - Sleepy,One - Sleepy" || fail "the reopened window stayed at $(order)"
shot sticky-reopened

# ---- after a restart of Ordavia, the stored order still holds
kill -9 "$ordex_pid"
wait "$ordex_pid" 2>/dev/null
start_ordex
sleep 2
close_doc Three
sleep 2
open_doc Three
wait_for 100 order_is "Two - Sleepy,Three - Sleepy,One - Sleepy" || fail "after a restart the reopened window stayed at $(order)"
echo "PASS sticky"
