# e2e: the list tab of the main window over three programs on the taskbar. Opened from the tray,
# a selected row moves down and up with the two buttons and the taskbar follows; unchecking a row
# hides its program's window and button, and the row goes below the others at the next tick;
# checking it brings them back. A hidden window comes back when the killed program starts again.
. "$(dirname "$0")/lib.sh"

fail() { echo "FAIL listwindow: $*"; exit 1; }
visible() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1; }
shows() { [ -n "$(visible "$1")" ]; }
no_visible() { [ -z "$(visible "$1")" ]; }
order_is() { [ "$(order)" = "$1" ]; }

app=$E2E_TMP/app
mkdir -p "$app"
cp "$BIN/Ordex.exe" "$BIN/KIV_Hook_.dll" "$app/" || fail "Ordex.exe or KIV_Hook_.dll missing from $BIN"

xpt_restart --own-only --windows 3 || fail "xptaskbar did not start"
tray_start || fail "trayhost did not start"

ordex_pid=
start_ordex() {
  local mark
  mark=$(wc -l <"$tray_log")
  wine "$app/Ordex.exe" >/dev/null 2>&1 &
  ordex_pid=$!
  wait_for 150 eval 'tail -n +$((mark + 1)) "$tray_log" | grep -q "tip=Ordavia"' || fail "no tray icon"
  sleep 1.5
}
open_list() {
  xdotool mousemove $((tray_x + 15)) $((tray_y + 15)) click --repeat 2 --delay 80 1
  wait_for 50 shows '^Ordavia$' || fail "double-clicking the tray icon did not open the main window"
  sleep 1.5
  main=$(visible '^Ordavia$')
  eval "$(xdotool getwindowgeometry --shell "$main")"
  # The list's first row and the move buttons, from the window's top-left corner.
  row_x=$((X + LIST_X + 60)) row_y=$((Y + LIST_Y + 22 + 9))
  check_x=$((X + LIST_X + CHECK_X))
  up_x=$((X + LIST_X + 520 + 16)) up_y=$((Y + LIST_Y + 75))
  down_y=$((Y + LIST_Y + 165 + 75))
}
# The list's top-left corner inside the main window, caption and frame included.
LIST_X=${LIST_X:-20} LIST_Y=${LIST_Y:-60} CHECK_X=${CHECK_X:-10}
row() { echo $((row_y + 18 * $1)); }

start_ordex
open_list
shot listwindow-open
order_is "Window 1,Window 2,Window 3" || fail "unexpected start order $(order)"

# ---- a selected row moves down and up; the taskbar follows
xdotool mousemove "$row_x" "$(row 1)" click 1
sleep 0.3
xdotool mousemove "$up_x" "$down_y" click 1
wait_for 30 order_is "Window 1,Window 3,Window 2" || fail "Down gave the order $(order)"
sleep 1.2
shot listwindow-down
xdotool mousemove "$up_x" "$up_y" click 1
wait_for 30 order_is "Window 1,Window 2,Window 3" || fail "Up gave the order $(order)"

# ---- unchecking hides the group; the row goes below at the next tick; checking brings it back
xdotool mousemove "$check_x" "$(row 0)" click 1
wait_for 30 no_visible '^Window 1$' || fail "unchecking did not hide Window 1"
order_is "Window 2,Window 3" || fail "the hidden window's button stayed: $(order)"
sleep 1.5
shot listwindow-hidden
# The hidden row is now the last one: its check box brings the window back.
xdotool mousemove "$check_x" "$(row 2)" click 1
wait_for 30 shows '^Window 1$' || fail "checking the last row did not show Window 1"
wait_for 30 order_is "Window 2,Window 3,Window 1" || fail "the shown window's button is missing: $(order)"
sleep 1.5
shot listwindow-shown

# ---- a hidden window survives a killed program
xdotool mousemove "$check_x" "$(row 0)" click 1
wait_for 30 no_visible '^Window 2$' || fail "unchecking did not hide Window 2"
wine reg query 'HKCU\Software\Velmora\Ordavia' /v HiddenWindows 2>/dev/null | grep -q HiddenWindows ||
  fail "no record of the hidden window"
kill -9 "$ordex_pid"
wait "$ordex_pid" 2>/dev/null
sleep 1
no_visible '^Window 2$' || fail "the window came back without the program"
start_ordex
wait_for 50 shows '^Window 2$' || fail "the next start did not show the hidden window again"
echo "PASS listwindow"
