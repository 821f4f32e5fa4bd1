# e2e: the taskbar ended and started again while Ordavia runs, as when the shell restarts. The
# new notification area's "TaskbarCreated" gets Ordavia's tray icon back; a drag and a Down
# press in the list window move groups on the new taskbar. A taskbar ended in the middle of a
# drag leaves Ordavia running and answering.
. "$(dirname "$0")/lib.sh"

fail() { echo "FAIL taskbar-restart: $*"; exit 1; }
visible() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1; }
shows() { [ -n "$(visible "$1")" ]; }
order_is() { [ "$(order)" = "$1" ]; }

app=$E2E_TMP/app
mkdir -p "$app"
cp "$BIN/Ordex.exe" "$BIN/KIV_Hook_.dll" "$app/" || fail "Ordex.exe or KIV_Hook_.dll missing from $BIN"

tray_log=
tray_pid=
start_tray() {
  tray_log=$E2E_TMP/tray$1.txt
  wine "$BIN/trayhost.exe" >"$tray_log" 2>/dev/null &
  tray_pid=$!
  wait_for 100 grep -q '^ready tray=' "$tray_log" || fail "trayhost did not start"
  tray_x=$(sed -n 's/^ready .* x=\([0-9]*\) .*/\1/p' "$tray_log")
  tray_y=$(sed -n 's/^ready .* y=\([0-9]*\).*/\1/p' "$tray_log")
}
# Ordavia's icon in the notification area now (it adds it, then sets its tip).
icon_added() { grep -q '^add ' "$tray_log" && grep -q 'tip=Ordavia' "$tray_log"; }
# The shell ends: the taskbar and the notification area with it.
end_shell() {
  kill -9 "$XPT_PID" "$tray_pid" 2>/dev/null
  wait_for 100 sh -c "! kill -0 $XPT_PID 2>/dev/null && ! kill -0 $tray_pid 2>/dev/null" || fail "the shell did not end"
}
# A new taskbar, then its notification area, which announces it.
start_shell() {
  xpt_start --own-only --windows 3 || fail "xptaskbar did not start again"
  start_tray "$1"
  wait_for 100 icon_added || fail "the tray icon did not come back ($1): $(cat "$tray_log")"
}
drag() {
  local from=$1 x=$2 y=$3
  read -r sx sy <<<"$(middle "$from")"
  xdotool mousemove "$sx" "$sy"
  sleep 0.2
  xdotool mousedown 1
  sleep 0.3
  local i steps=12
  for i in $(seq 1 $steps); do
    xdotool mousemove $((sx + (x - sx) * i / steps)) $((sy + (y - sy) * i / steps))
    sleep 0.06
  done
  sleep 0.4
}

xpt_restart --own-only --windows 3 || fail "xptaskbar did not start"
start_tray 1
wine "$app/Ordex.exe" >/dev/null 2>&1 &
ordex_pid=$!
wait_for 150 icon_added || fail "no tray icon at the start"
sleep 1.5

end_shell
start_shell 2
shot taskbar-restart-icon
order_is "Window 1,Window 2,Window 3" || fail "unexpected order on the new taskbar: $(order)"

# ---- a drag on the new taskbar: Window 3 in front of Window 1
read -r x y <<<"$(middle 0)"
drag 2 $((x - 40)) "$y"
xdotool mouseup 1
wait_for 30 order_is "Window 3,Window 1,Window 2" || fail "the drag on the new taskbar gave $(order)"

# ---- the list window's Down on the new taskbar
xdotool mousemove $((tray_x + 15)) $((tray_y + 15)) click --repeat 2 --delay 80 1
wait_for 50 shows '^Ordavia$' || fail "double-clicking the new tray icon did not open the main window"
sleep 1.5
main=$(visible '^Ordavia$')
eval "$(xdotool getwindowgeometry --shell "$main")"
LIST_X=${LIST_X:-20} LIST_Y=${LIST_Y:-60}
xdotool mousemove $((X + LIST_X + 60)) $((Y + LIST_Y + 22 + 9)) click 1
sleep 0.3
xdotool mousemove $((X + LIST_X + 520 + 16)) $((Y + LIST_Y + 165 + 75)) click 1
wait_for 30 order_is "Window 1,Window 3,Window 2" || fail "Down on the new taskbar gave $(order)"
shot taskbar-restart-list
xdotool key --window "$main" Escape 2>/dev/null
sleep 0.5

# ---- the taskbar ends in the middle of a drag
read -r x y <<<"$(middle 0)"
drag 2 $((x - 40)) "$y"
end_shell
xdotool mouseup 1
sleep 1
kill -0 "$ordex_pid" 2>/dev/null || fail "Ordavia ended with the taskbar under its drag"
start_shell 3
shot taskbar-restart-after-drag
# Answering: the new notification area got its icon, and a drag works once more.
order_is "Window 1,Window 2,Window 3" || fail "unexpected order after the ended drag: $(order)"
read -r x y <<<"$(middle 0)"
drag 1 $((x - 40)) "$y"
xdotool mouseup 1
wait_for 30 order_is "Window 2,Window 1,Window 3" || fail "no drag after the ended one: $(order)"
kill "$ordex_pid" 2>/dev/null
echo "PASS taskbar-restart"
