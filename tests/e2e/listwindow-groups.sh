# e2e: the list tab's move buttons beside a program with two windows. That program's second
# window stands on the taskbar as a group without a row, so a row's position and its group's
# position differ after it; Up and Down on the rows after it move the selected group and only it.
. "$(dirname "$0")/lib.sh"

fail() { echo "FAIL listwindow-groups: $*"; exit 1; }
visible() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1; }
shows() { [ -n "$(visible "$1")" ]; }
order_is() { [ "$(order)" = "$1" ]; }

xpt_restart --own-only --group "Editor:One,Two" --window Bravo --window Charlie --window Delta ||
  fail "xptaskbar did not start"
tray_start || fail "trayhost did not start"

wine "$BIN/Ordex.exe" >/dev/null 2>&1 &
wait_for 150 grep -q "tip=Ordavia" "$tray_log" || fail "no tray icon"
sleep 1.5
xdotool mousemove $((tray_x + 15)) $((tray_y + 15)) click --repeat 2 --delay 80 1
wait_for 50 shows '^Ordavia$' || fail "double-clicking the tray icon did not open the main window"
sleep 1.5
eval "$(xdotool getwindowgeometry --shell "$(visible '^Ordavia$')")"
# The list's first row and the move buttons, from the window's top-left corner (as listwindow).
LIST_X=${LIST_X:-20} LIST_Y=${LIST_Y:-60}
row_x=$((X + LIST_X + 60)) row_y=$((Y + LIST_Y + 22 + 9))
up_x=$((X + LIST_X + 520 + 16)) up_y=$((Y + LIST_Y + 75))
down_y=$((Y + LIST_Y + 165 + 75))
row() { echo $((row_y + 18 * $1)); }

order_is "One,Two,Bravo,Charlie,Delta" || fail "unexpected start order $(order)"
shot listwindow-groups-open

# Rows: One, Bravo, Charlie, Delta (Two has none). Charlie is row 2 but group 3.
xdotool mousemove "$row_x" "$(row 2)" click 1
sleep 0.3
xdotool mousemove "$up_x" "$up_y" click 1
wait_for 30 order_is "One,Two,Charlie,Bravo,Delta" || fail "Up on Charlie gave $(order)"
sleep 1.5
shot listwindow-groups-up
# Charlie, now row 1, stays selected: Down takes it back behind Bravo, then behind Delta.
xdotool mousemove "$up_x" "$down_y" click 1
wait_for 30 order_is "One,Two,Bravo,Charlie,Delta" || fail "Down on Charlie gave $(order)"
sleep 1.5
xdotool mousemove "$up_x" "$down_y" click 1
wait_for 30 order_is "One,Two,Bravo,Delta,Charlie" || fail "a second Down on Charlie gave $(order)"
sleep 1.5
shot listwindow-groups-down
echo "PASS listwindow-groups"
