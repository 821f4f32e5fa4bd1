# e2e: moving from the keyboard. xdotool presses Ctrl+Alt+Shift+Left and Right and the active
# window's taskbar button moves one place, stopping at either end; on a taskbar at the left edge
# Up and Down do it. A combination another program holds is told in red on the settings tab, and
# the other one still works.
. "$(dirname "$0")/lib.sh"

fail() { echo "FAIL hotkeys: $*"; exit 1; }
order_is() { [ "$(order)" = "$1" ]; }

start_ordex() {
  wine "$BIN/Ordex.exe" >/dev/null 2>&1 &
  wait_for 100 xdotool search --name '^Ordavia$' >/dev/null || fail "Ordex did not start"
  sleep 2
}
# Makes the window the active one: a click on its caption, as the user would.
activate() {
  local wid
  wid=$(xdotool search --onlyvisible --name "^$1\$" | head -1)
  [ -n "$wid" ] || fail "no window $1"
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  xdotool mousemove $((X + 40)) $((Y + 8)) click 1
  sleep 0.5
}
press() {
  xdotool key --clearmodifiers "$1"
  sleep 0.3
}

xpt_restart --own-only --windows 3 || fail "xptaskbar did not start"
start_ordex
order_is "Window 1,Window 2,Window 3" || fail "unexpected start order $(order)"
activate "Window 2"
press ctrl+alt+shift+Left
wait_for 30 order_is "Window 2,Window 1,Window 3" || fail "Ctrl+Alt+Shift+Left gave $(order)"
press ctrl+alt+shift+Left
sleep 1
order_is "Window 2,Window 1,Window 3" || fail "the first button moved on: $(order)"
press ctrl+alt+shift+Right
press ctrl+alt+shift+Right
wait_for 30 order_is "Window 1,Window 3,Window 2" || fail "Ctrl+Alt+Shift+Right twice gave $(order)"
shot hotkeys-bottom
press ctrl+alt+shift+Right
sleep 1
order_is "Window 1,Window 3,Window 2" || fail "the last button moved on: $(order)"

# ---- a taskbar at the left edge: Up and Down
xpt_restart --own-only --windows 3 --edge left || fail "xptaskbar did not start at the left"
start_ordex
activate "Window 1"
press ctrl+alt+shift+Down
wait_for 30 order_is "Window 2,Window 1,Window 3" || fail "Ctrl+Alt+Shift+Down gave $(order)"
press ctrl+alt+shift+Up
wait_for 30 order_is "Window 1,Window 2,Window 3" || fail "Ctrl+Alt+Shift+Up gave $(order)"
shot hotkeys-left

# ---- Ctrl+Alt+Shift+Left held by another program
xpt_restart --own-only --windows 3 || fail "xptaskbar did not start"
hold=$E2E_TMP/hold.txt
wine "$BIN/xptaskbar_probe.exe" hotkey 7 37 sleep 120000 >"$hold" 2>/dev/null &
wait_for 100 grep -q '^hotkey 1' "$hold" || fail "the probe could not hold Ctrl+Alt+Shift+Left"
tray_start || fail "trayhost did not start"
start_ordex
xdotool mousemove $((tray_x + 15)) $((tray_y + 15)) click --repeat 2 --delay 80 1
wait_for 50 eval '[ -n "$(xdotool search --onlyvisible --name "^Ordavia$" | head -1)" ]' || fail "no main window"
sleep 1
main=$(xdotool search --onlyvisible --name '^Ordavia$' | head -1)
eval "$(xdotool getwindowgeometry --shell "$main")"
xdotool mousemove $((X + 130)) $((Y + 45)) click 1
sleep 1.5
shot hotkeys-taken
red=$("$im" "$E2E_OUT/hotkeys-taken.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" -format %c histogram:info:- |
  sed -n 's/^ *\([0-9]*\):.*(255,0,0).*/\1/p' | head -1)
[ "${red:-0}" -gt 50 ] || fail "no message in red on the settings tab (${red:-0} red pixels)"
xdotool key Escape
sleep 1
activate "Window 2"
press ctrl+alt+shift+Right
wait_for 30 order_is "Window 1,Window 3,Window 2" || fail "Ctrl+Alt+Shift+Right beside a taken Left gave $(order)"
echo "PASS hotkeys"
