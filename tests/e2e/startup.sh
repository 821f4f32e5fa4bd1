# e2e: Ordex.exe as a tray program under Wine. With KIV_Hook_.dll beside it, it starts, its
# main window is gone after a moment, its tray icon is registered (and put back when the taskbar
# is made again), a second start ends at once, the tray icon opens the main window, and the tray
# menu's Exit ends it. Without the library it warns and the main window stays; on Windows 2000
# it refuses with its message.
#
# The tray: Wine's Shell_NotifyIcon hands an icon to the first top-level Shell_TrayWnd, which
# xptaskbar does not serve. trayhost.exe, started after xptaskbar and topmost, is that window: it
# logs each icon registered and, like the shell, posts the icon's callback message to its window
# when the real mouse (xdotool) clicks the icon it draws over the taskbar's right end.
. "$(dirname "$0")/lib.sh"

fail() { echo "FAIL startup: $*"; exit 1; }

# Ordex runs from a folder of its own, so that the library can be taken away.
app=$E2E_TMP/app
mkdir -p "$app"
cp "$BIN/Ordex.exe" "$BIN/KIV_Hook_.dll" "$app/" || fail "Ordex.exe or KIV_Hook_.dll missing from $BIN"

tray_log=$E2E_TMP/tray.txt
tray_pid=
start_tray() {
  : >"$tray_log"
  wine "$BIN/trayhost.exe" >"$tray_log" 2>/dev/null &
  tray_pid=$!
  wait_for 100 grep -q '^ready tray=' "$tray_log" || fail "trayhost did not start"
  tray_x=$(sed -n 's/^ready .* x=\([0-9]*\) .*/\1/p' "$tray_log")
  tray_y=$(sed -n 's/^ready .* y=\([0-9]*\).*/\1/p' "$tray_log")
}
# The first icon's middle, where trayhost draws it.
icon_x() { echo $((tray_x + 15)); }
icon_y() { echo $((tray_y + 15)); }
tray_has() { grep -q "$1" "$tray_log"; }

ordex_pid=
start_ordex() {
  wine "$app/Ordex.exe" >/dev/null 2>&1 &
  ordex_pid=$!
}
# Ended: gone, or a zombie this shell has not reaped yet.
gone() { ! kill -0 "$1" 2>/dev/null || [ "$(ps -o stat= -p "$1" | cut -c1)" = Z ]; }
visible() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1; }
no_visible() { [ -z "$(visible "$1")" ]; }
shows() { [ -n "$(visible "$1")" ]; }
adds() { grep -c '^add ' "$tray_log"; }

# ---- a normal start: only the tray icon remains
start_tray
start_ordex
wait_for 150 tray_has 'tip=Ordavia' || fail "no tray icon registered: $(cat "$tray_log")"
owner=$(sed -n 's/^add hwnd=\([0-9]*\) .*/\1/p' "$tray_log" | head -1)
xdotool search --name '^Ordavia$' >/dev/null 2>&1 || fail "no main window was made"
sleep 1.5
no_visible '^Ordavia$' || fail "the main window is still showing after start-up"
no_visible '^Warning$' || fail "a warning showed although the hook library is there"
gone "$ordex_pid" && fail "Ordex ended after start-up"
shot startup-tray

# ---- a second start of the same file ends at once, without a message
t0=$(date +%s)
timeout 60 wine "$app/Ordex.exe" >/dev/null 2>&1
rc=$?
t1=$(date +%s)
[ $rc -eq 124 ] && fail "the second instance did not end"
[ $((t1 - t0)) -le 10 ] || fail "the second instance took $((t1 - t0)) s to end"
no_visible '^Warning$' || fail "the second start showed a message"
no_visible '^Ordavia$' || fail "the second start left a window"
gone "$ordex_pid" && fail "the second start ended the first instance"
tray_has "delete hwnd=$owner " && fail "the second start took the first instance's icon away"

# ---- the tray icon's double click opens the main window; Esc only hides it
xdotool mousemove "$(icon_x)" "$(icon_y)" click --repeat 2 --delay 80 1
wait_for 50 shows '^Ordavia$' || fail "double-clicking the tray icon did not open the main window"
sleep 0.5
shot startup-main
# The keyboard goes to the window under X's focus: a click on the caption makes sure it is this one.
main=$(visible '^Ordavia$')
eval "$(xdotool getwindowgeometry --shell "$main")"
# X focus follows the click a moment later, so a key pressed at once may reach the window before.
hidden=
for attempt in 1 2 3; do
  xdotool mousemove $((X + 120)) $((Y + 10)) click 1
  sleep 0.3
  xdotool windowfocus "$main" 2>/dev/null
  xdotool key Escape
  if wait_for 20 no_visible '^Ordavia$'; then hidden=1; break; fi
done
[ -n "$hidden" ] || fail "Esc did not hide the main window"
gone "$ordex_pid" && fail "closing the main window ended the program"

# ---- a taskbar made again (a shell restart) gets the icon back
kill "$tray_pid" 2>/dev/null
wait "$tray_pid" 2>/dev/null
start_tray
wait_for 100 tray_has "add hwnd=$owner .*tip=Ordavia" || fail "the icon did not come back for a new taskbar"

# ---- the tray menu's Exit ends the program and takes the icon away
xdotool mousemove "$(icon_x)" "$(icon_y)" click 3
sleep 1
shot startup-menu
# The menu rises from the pointer and stands to its left: Exit is its last item.
xdotool mousemove $(($(icon_x) - 40)) $(($(icon_y) - 10)) click 1
wait_for 100 gone "$ordex_pid" || fail "Exit in the tray menu did not end the program"
tray_has "delete hwnd=$owner " || fail "the tray icon stayed after Exit"

# ---- without the hook library: the warning, and the main window stays
rm -f "$app/KIV_Hook_.dll"
adds_before=$(adds)
start_ordex
wait_for 150 shows '^Warning$' || fail "no warning without KIV_Hook_.dll"
sleep 0.5
shot startup-warning
xdotool key Return
wait_for 50 shows '^Ordavia$' || fail "the main window did not show after the warning"
sleep 2
shows '^Ordavia$' || fail "the main window did not stay open without the hook"
shot startup-main-stays
[ "$(adds)" -gt "$adds_before" ] || fail "no tray icon without the hook library"
kill "$ordex_pid" 2>/dev/null
wait "$ordex_pid" 2>/dev/null

# ---- on Windows 2000 the program refuses with its message
wineserver -k >/dev/null 2>&1
wineserver -w >/dev/null 2>&1
wine winecfg -v win2k >/dev/null 2>&1
wineserver -w >/dev/null 2>&1
xpt_start >/dev/null 2>&1 || fail "xptaskbar did not come back"
start_tray
cp "$BIN/KIV_Hook_.dll" "$app/"
start_ordex
wait_for 150 shows '^Ordavia$' || fail "no refusal on Windows 2000"
box=$(visible '^Ordavia$')
width=$(xdotool getwindowgeometry "$box" | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p')
[ "${width:-999}" -lt 500 ] || fail "on Windows 2000 a window of width $width showed, not the message box"
shot startup-win2000
tray_has 'tip=Ordavia' && fail "a tray icon was registered on Windows 2000"
xdotool key Return
wait_for 100 gone "$ordex_pid" || fail "the program did not end after refusing"
echo "PASS startup"
