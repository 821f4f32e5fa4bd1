# e2e: the main window and the help window at 120 DPI (Windows' "Large size" fonts). With the
# prefix's LogPixels at 120 the windows, the two tabs and the list grow by 5/4 and stay on the
# screen; screenshots of both tabs and of the help window show every caption, check box text and
# column whole.
. "$(dirname "$0")/lib.sh"

fail() { echo "FAIL large-fonts: $*"; exit 1; }
visible() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1; }
shows() { [ -n "$(visible "$1")" ]; }

wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 120 /f >/dev/null 2>&1
wine reg add 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts' /v LogPixels \
  /t REG_DWORD /d 120 /f >/dev/null 2>&1

app=$E2E_TMP/app
mkdir -p "$app"
cp -r "$BIN/Ordex.exe" "$BIN/KIV_Hook_.dll" "$BIN/help" "$app/" || fail "Ordex.exe, KIV_Hook_.dll or help missing from $BIN"
xpt_restart --own-only --windows 2 || fail "xptaskbar did not start"
tray_start || fail "trayhost did not start"
wine "$app/Ordex.exe" >/dev/null 2>&1 &
wait_for 150 grep -q "tip=Ordavia" "$tray_log" || fail "no tray icon"
sleep 1.5
xdotool mousemove $((tray_x + 15)) $((tray_y + 15)) click --repeat 2 --delay 80 1
wait_for 50 shows '^Ordavia$' || fail "double-clicking the tray icon did not open the main window"
sleep 2
main=$(visible '^Ordavia$')
eval "$(xdotool getwindowgeometry --shell "$main")"
# 586 x 419 at 96 DPI: the client area alone is 733 x 524 at 120.
[ "$WIDTH" -ge 733 ] && [ "$HEIGHT" -ge 524 ] || fail "the window did not grow: ${WIDTH}x$HEIGHT"
[ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + WIDTH)) -le 1024 ] && [ $((Y + HEIGHT)) -le 768 ] ||
  fail "the window reaches off the screen: $X,$Y ${WIDTH}x$HEIGHT"
rows=$(wine "$BIN/a11yclient.exe" rows Ordavia 2>/dev/null | tr -d '\r' | grep -c '^row')
[ "$rows" = 2 ] || fail "the list holds $rows rows instead of 2"
shot large-fonts-list
# The second tab, by keyboard: Ctrl+Tab turns the page.
xdotool windowfocus "$main"
sleep 0.3
xdotool key ctrl+Tab
sleep 1
shot large-fonts-settings
# F1 opens the help window, grown the same way: 742 x 523 at 96 DPI.
xdotool key F1
wait_for 80 shows '^Help$' || fail "F1 did not open the help window"
sleep 1.5
help=$(visible '^Help$')
eval "$(xdotool getwindowgeometry --shell "$help")"
[ "$WIDTH" -ge 927 ] && [ "$HEIGHT" -ge 653 ] || fail "the help window did not grow: ${WIDTH}x$HEIGHT"
[ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + WIDTH)) -le 1024 ] && [ $((Y + HEIGHT)) -le 768 ] ||
  fail "the help window reaches off the screen: $X,$Y ${WIDTH}x$HEIGHT"
shot large-fonts-help
echo "PASS large-fonts"
