# e2e: Ordavia without a mouse and without sight. An accessibility client in another process reads
# the list window's rows through oleacc (names and check states as the taskbar's groups) and the
# move buttons' names; then, with keys alone, the list window is opened from the notification
# area's menu, a group is moved down, another hidden and shown again, and the window is closed.
. "$(dirname "$0")/lib.sh"

fail() { echo "FAIL accessible: $*"; exit 1; }
visible() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1; }
shows() { [ -n "$(visible "$1")" ]; }
no_visible() { [ -z "$(visible "$1")" ]; }
order_is() { [ "$(order)" = "$1" ]; }
client() { wine "$BIN/a11yclient.exe" "$@" 2>/dev/null | tr -d '\r'; }
rows() { client rows Ordavia | grep '^row'; }
rows_are() { [ "$(rows | cut -f2,3 | tr '\t\n' ':,')" = "$1" ]; }
focused_row() { rows | grep -q 'focused$'; }

app=$E2E_TMP/app
mkdir -p "$app"
cp "$BIN/Ordex.exe" "$BIN/KIV_Hook_.dll" "$app/" || fail "Ordex.exe or KIV_Hook_.dll missing from $BIN"

xpt_restart --own-only --windows 3 || fail "xptaskbar did not start"
tray_start || fail "trayhost did not start"
wine "$app/Ordex.exe" >/dev/null 2>&1 &
wait_for 150 grep -q "tip=Ordavia" "$tray_log" || fail "no tray icon"
sleep 1.5
no_visible '^Ordavia$' || fail "the main window stayed open after start-up"

# ---- opened with keys: the notification area takes the focus (Win+B on XP), the menu key opens
# the icon's menu, its first command opens the list.
# The tray's X window: the one Wine made for it, found by its place on the screen.
tray_x=$(sed -n 's/^ready .* x=\([0-9]*\) .*/\1/p' "$tray_log")
tray_y=$(sed -n 's/^ready .* y=\([0-9]*\).*/\1/p' "$tray_log")
tray_x11=
for w in $(xdotool search --onlyvisible --name '^$' 2>/dev/null); do
  eval "$(xdotool getwindowgeometry --shell "$w")"
  if [ "$X" = "$tray_x" ] && [ "$Y" = "$tray_y" ]; then tray_x11=$w; fi
done
[ -n "$tray_x11" ] || fail "the notification area's window was not found"
xdotool windowfocus --sync "$tray_x11" 2>/dev/null || xdotool windowfocus "$tray_x11"
sleep 0.5
xdotool key Menu
sleep 1
shot accessible-menu
# On Windows the menu takes the keyboard as it opens; the hidden window that owns it cannot take
# the X focus under Wine, so the menu's own X window is given it (no pointer involved).
menu_x11=
for w in $(xdotool search --onlyvisible --name '^$' 2>/dev/null); do
  [ "$w" = "$tray_x11" ] && continue
  eval "$(xdotool getwindowgeometry --shell "$w")"
  if [ "$WIDTH" -ge 60 ] && [ "$WIDTH" -le 400 ] && [ "$HEIGHT" -ge 60 ] && [ "$HEIGHT" -le 400 ]; then menu_x11=$w; fi
done
[ -n "$menu_x11" ] || fail "the tray menu did not open on the menu key"
xdotool windowfocus "$menu_x11"
sleep 0.3
xdotool key Down Return
wait_for 50 shows '^Ordavia$' || fail "the menu's first command did not open the main window"
sleep 2

# ---- a client in another process reads the rows and the buttons
wait_for 30 rows_are "Window 1:checked,Window 2:checked,Window 3:checked," ||
  fail "the client read the rows as: $(client rows Ordavia | tr '\t\n' ' |')"
controls=$(client controls Ordavia)
echo "$controls" | grep -q $'^control\tButton\tMove up\t' || fail "no button announced as Move up: $controls"
echo "$controls" | grep -q $'^control\tButton\tMove down\t' || fail "no button announced as Move down"
shot accessible-open

# ---- keys only: Tab to the list, Alt+Down moves the selected group, Space hides and shows
main=$(visible '^Ordavia$')
# The window the menu opened is in front; X gives its keyboard focus to it as Windows would.
xdotool windowfocus "$main"
sleep 0.3
for _ in 1 2 3 4 5 6 7 8; do
  focused_row && break
  xdotool key Tab
  sleep 0.4
  client focus Ordavia >>"$E2E_TMP/tabs.txt"
done
shot accessible-tabbed
focused_row || fail "Tab never reached the list: $(client rows Ordavia | tr '\t\n' ' |')"
xdotool key alt+Down
wait_for 30 order_is "Window 2,Window 1,Window 3" || fail "Alt+Down gave the order $(order)"
sleep 1.5
shot accessible-moved
xdotool key Down
sleep 0.3
xdotool key space
wait_for 30 no_visible '^Window 3$' || fail "Space did not hide Window 3"
order_is "Window 2,Window 1" || fail "the hidden window's button stayed: $(order)"
sleep 1.5
wait_for 20 rows_are "Window 2:checked,Window 1:checked,Window 3:unchecked," ||
  fail "the client did not see Window 3 unchecked: $(client rows Ordavia | tr '\t\n' ' |')"
shot accessible-hidden
xdotool key space
wait_for 30 shows '^Window 3$' || fail "Space again did not show Window 3"
wait_for 30 order_is "Window 2,Window 1,Window 3" || fail "the shown window's button is missing: $(order)"
xdotool key Escape
wait_for 30 no_visible '^Ordavia$' || fail "Escape did not hide the main window"
echo "PASS accessible"
