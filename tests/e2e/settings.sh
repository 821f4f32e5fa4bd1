# e2e: the settings tab and the saved state. The first start on a fresh profile asks about the
# demo and writes the Run value (quoted: the program lies in a folder with a space) and the
# first-run key. Unchecking "Start this program each time Windows starts up" deletes the Run value
# at once; with the alternate method checked and the window moved, Exit and a new start bring the
# window back where it was with both boxes as left, no Run value, and a move from the list that
# hides and re-shows the windows. Part scripts in settings.d/ run after these steps.
. "$(dirname "$0")/lib.sh"

fail() { echo "FAIL settings: $*"; exit 1; }
visible() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1; }
shows() { [ -n "$(visible "$1")" ]; }
no_visible() { [ -z "$(visible "$1")" ]; }
gone() { ! kill -0 "$1" 2>/dev/null || [ "$(ps -o stat= -p "$1" | cut -c1)" = Z ]; }

# A value's data as `reg query` prints it, or nothing when it is missing.
reg_data() {
  wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$2 *REG_[A-Z_]* *//p"
}
reg_type() {
  wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$2 *\(REG_[A-Z_]*\).*/\1/p"
}
RUN='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
KEY='HKCU\Software\Velmora\Ordavia'
no_run_value() { [ -z "$(reg_type "$RUN" Ordavia)" ]; }

app="$E2E_TMP/Program Files/Ordavia"
mkdir -p "$app"
cp "$BIN/Ordex.exe" "$BIN/KIV_Hook_.dll" "$app/" || fail "Ordex.exe or KIV_Hook_.dll missing from $BIN"
exe_win=$(winepath -w "$app/Ordex.exe" 2>/dev/null | tr -d '\r')
[ -n "$exe_win" ] || fail "no Windows path for the program"

xpt_restart --own-only --windows 3 || fail "xptaskbar did not start"
tray_start || fail "trayhost did not start"
icon_x=$((tray_x + 15)) icon_y=$((tray_y + 15))

ordex_pid=
start_ordex() {
  TRAY_MARK=$(wc -l <"$tray_log")
  wine "$app/Ordex.exe" >/dev/null 2>&1 &
  ordex_pid=$!
}
wait_tray_icon() {
  wait_for 150 eval 'tail -n +$((TRAY_MARK + 1)) "$tray_log" | grep -q "tip=Ordavia"' || fail "no tray icon"
  sleep 1.5
}
open_main() {
  xdotool mousemove "$icon_x" "$icon_y" click --repeat 2 --delay 80 1
  wait_for 50 shows '^Ordavia$' || fail "double-clicking the tray icon did not open the main window"
  sleep 1
  main=$(visible '^Ordavia$')
  eval "$(xdotool getwindowgeometry --shell "$main")"
}
# The tab sheets' top-left corner inside the main window, caption and frame included.
SHEET_X=${SHEET_X:-15} SHEET_Y=${SHEET_Y:-52}
# The second tab's header, from the window's top-left corner.
TAB2_X=${TAB2_X:-120} TAB2_Y=${TAB2_Y:-42}
open_settings() {
  open_main
  xdotool mousemove $((X + TAB2_X)) $((Y + TAB2_Y)) click 1
  sleep 1
}
# A check box of the settings tab by its top in the sheet: its box is 7 pixels in.
click_option() { xdotool mousemove $((X + SHEET_X + 8 + 7)) $((Y + SHEET_Y + $1)) click 1; }

# ---- first start on a fresh profile
wine reg delete 'HKCU\Software\Velmora' /f >/dev/null 2>&1
start_ordex
wait_for 150 shows '^Confirm$' || fail "the first start did not ask about the demo"
sleep 0.5
shot settings-demo-question
box=$(visible '^Confirm$')
for attempt in 1 2 3; do
  xdotool windowfocus "$box" 2>/dev/null
  xdotool key n
  wait_for 20 no_visible '^Confirm$' && break
done
no_visible '^Confirm$' || fail "the demo question did not take No"
wait_tray_icon
data=$(reg_data "$RUN" Ordavia)
[ "$(echo "$data" | tr a-z A-Z)" = "\"$(echo "$exe_win" | tr a-z A-Z)\"" ] ||
  fail "the first start wrote the Run value [$data], not the quoted [$exe_win]"
[ "$(reg_type "$RUN" Ordavia)" = REG_SZ ] || fail "the Run value is $(reg_type "$RUN" Ordavia), not REG_SZ"
wine reg query "$KEY\\Default" >/dev/null 2>&1 || fail "no first-run key"
[ "$(reg_data "$KEY" cbStartUpCheck)" = 0x1 ] || fail "cbStartUpCheck is [$(reg_data "$KEY" cbStartUpCheck)]"
[ -n "$(reg_data "$KEY\\Main" Left)" ] || fail "the window's place was not saved"

# ---- the settings tab: uncheck the start-up box, check the alternate method, move the window
open_settings
shot settings-tab
click_option 66
wait_for 50 no_run_value || fail "unchecking the start-up box left the Run value: $(reg_data "$RUN" Ordavia)"
click_option 120
sleep 0.5
shot settings-changed
# Drag the caption: the window moves 150 pixels left and 90 down.
x0=$X y0=$Y
xdotool mousemove $((X + 250)) $((Y + 10)) mousedown 1
sleep 0.3
for i in 1 2 3 4 5 6; do
  xdotool mousemove $((X + 250 - 25 * i)) $((Y + 10 + 15 * i))
  sleep 0.1
done
xdotool mouseup 1
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$main")"
[ "$X" -ne "$x0" ] || fail "the window did not move"
moved_x=$X moved_y=$Y
shot settings-moved

# ---- Exit, then start again
xdotool mousemove $((X + 3 + 379 + 47)) $((Y + 25 + 382 + 15)) click 1
wait_for 100 gone "$ordex_pid" || fail "Exit program did not end the program"
[ "$(reg_data "$KEY" cbStartUpCheck)" = 0x0 ] || fail "cbStartUpCheck saved as [$(reg_data "$KEY" cbStartUpCheck)]"
[ "$(reg_data "$KEY" cmodmoveCheck)" = 0x1 ] || fail "cmodmoveCheck saved as [$(reg_data "$KEY" cmodmoveCheck)]"
no_run_value || fail "the Run value came back at exit"

start_ordex
wait_tray_icon
no_visible '^Confirm$' || fail "the second start asked about the demo again"
no_run_value || fail "the second start wrote the Run value although the box was unchecked"
open_settings
[ "$X" -eq "$moved_x" ] && [ "$Y" -eq "$moved_y" ] ||
  fail "the window came back at $X,$Y, not at $moved_x,$moved_y where it was left"
shot settings-restored

# ---- a move from the list uses the alternate method: the windows are hidden and shown again
order_is() { [ "$(order)" = "$1" ]; }
order_is "Window 1,Window 2,Window 3" || fail "unexpected start order $(order)"
xdotool mousemove $((X + 60)) $((Y + TAB2_Y)) click 1
sleep 1
w1=$(xdotool search --name '^Window 1$' | head -1)
xev -id "$w1" -event structure >"$E2E_TMP/xev.txt" 2>/dev/null &
xev_pid=$!
sleep 0.5
# The first row, then the Down button (as in the list window scenario).
xdotool mousemove $((X + 20 + 60)) $((Y + 60 + 22 + 9)) click 1
sleep 0.3
xdotool mousemove $((X + 20 + 520 + 16)) $((Y + 60 + 165 + 75)) click 1
wait_for 50 order_is "Window 2,Window 1,Window 3" || fail "Down gave the order $(order)"
sleep 0.5
kill "$xev_pid" 2>/dev/null
grep -q UnmapNotify "$E2E_TMP/xev.txt" || fail "the move did not hide and re-show the window: not the alternate method"

# ---- a saved place outside the screen: the whole window, frame included, comes back on it
xdotool mousemove $((X + 3 + 379 + 47)) $((Y + 25 + 382 + 15)) click 1
wait_for 100 gone "$ordex_pid" || fail "Exit program did not end the program"
wine reg add "$KEY\\Main" /v Left /t REG_DWORD /d 30000 /f >/dev/null 2>&1
wine reg add "$KEY\\Main" /v Top /t REG_DWORD /d 30000 /f >/dev/null 2>&1
start_ordex
wait_tray_icon
open_main
read -r screen_w screen_h < <(xdotool getdisplaygeometry)
eval "$(xdotool getwindowgeometry --shell "$main")"
[ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + WIDTH)) -le "$screen_w" ] && [ $((Y + HEIGHT)) -le "$screen_h" ] ||
  fail "the window saved off the screen came back at $X,$Y ${WIDTH}x$HEIGHT on a ${screen_w}x$screen_h screen"
shot settings-fitted

# Parts of this scenario (settings.d/NAME.sh) run next, each in its own shell, with Ordavia running
# past its first run from SETTINGS_APP and its tray icon at TRAY_ICON_X, TRAY_ICON_Y. Each says
# "ok NAME" when all its checks held, or FAIL with why.
export SETTINGS_APP=$app ORDEX_PID=$ordex_pid TRAY_ICON_X=$icon_x TRAY_ICON_Y=$icon_y
for part in "$(dirname "$0")"/settings.d/*.sh; do
  [ -f "$part" ] || continue
  name=$(basename "$part" .sh)
  said=$(bash "$part")
  echo "$said" | grep '^FAIL' && exit 1
  echo "$said" | grep -qx "ok $name" || fail "$name gave no verdict"
done
echo "PASS settings"
