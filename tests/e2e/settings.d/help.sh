# e2e part of settings: the help window on the real program. F1 in the main window, the Help
# button and the tray menu's Help each hide the main window and open the help window, whose movie
# plays: two screenshots a moment apart differ inside the movie's area, which shows the demo's
# desktop colour. OK closes the window; the main window stays hidden. The help folder holds the
# movie, the page and every picture the page shows. Without the movie file the window still opens,
# its movie's area empty and still.
. "$(dirname "$0")/../lib.sh"

fail() { echo "FAIL settings: help: $*"; exit 1; }
cmp=$(command -v compare-im6.q16 || command -v compare)
visible() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1; }
shows() { [ -n "$(visible "$1")" ]; }
no_visible() { [ -z "$(visible "$1")" ]; }
# The main window among the visible windows titled "Ordavia" (the tray icon's tip is one too).
main_window() {
  local w width
  for w in $(xdotool search --onlyvisible --name '^Ordavia$' 2>/dev/null); do
    width=$(xdotool getwindowgeometry "$w" 2>/dev/null | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p')
    [ "${width:-0}" -gt 500 ] && { echo "$w"; return; }
  done
}
main_shows() { [ -n "$(main_window)" ]; }

# A fresh desktop: the steps before may have left the program running.
xpt_restart --own-only --windows 2 || fail "xptaskbar did not start"
app=$E2E_TMP/help-app
rm -rf "$app"
mkdir -p "$app"
cp -r "$BIN/Ordex.exe" "$BIN/KIV_Hook_.dll" "$BIN/help" "$app/" || fail "Ordex.exe, KIV_Hook_.dll or help/ missing from $BIN"
[ -s "$app/help/drag-and-drop-demo.swf" ] || fail "no demo movie in the help folder"
[ -s "$app/help/drag-and-drop-demo.htm" ] || fail "no help page in the help folder"
for picture in $(sed -n 's/.*<img src="\([^"]*\)".*/\1/p' "$app/help/drag-and-drop-demo.htm"); do
  [ -s "$app/help/$picture" ] || fail "the help page's picture $picture is not in the help folder"
done
# Past the first run: no demo question stands in the way.
wine reg add 'HKCU\Software\Velmora\Ordavia\Default' /f >/dev/null 2>&1

tray_log=$E2E_TMP/help-tray.txt
wine "$BIN/trayhost.exe" >"$tray_log" 2>/dev/null &
wait_for 100 grep -q '^ready tray=' "$tray_log" || fail "trayhost did not start"
tray_x=$(($(sed -n 's/^ready .* x=\([0-9]*\) .*/\1/p' "$tray_log") + 15))
tray_y=$(($(sed -n 's/^ready .* y=\([0-9]*\).*/\1/p' "$tray_log") + 15))

WINEDEBUG=err+seh wine "$app/Ordex.exe" >/dev/null 2>"$E2E_TMP/help-ordex.txt" &
ordex_pid=$!
wait_for 150 grep -q 'tip=Ordavia' "$tray_log" || fail "no tray icon"
# The icon comes before the message loop shows the main window, which hides 100 ms later: a
# double click meanwhile would be undone by that hide.
sleep 2
wait_for 50 eval '! main_shows' || fail "the main window stayed after start-up"

open_main() {
  xdotool mousemove "$tray_x" "$tray_y" click --repeat 2 --delay 80 1
  wait_for 50 main_shows || fail "double-clicking the tray icon did not open the main window"
  sleep 0.5
  main=$(main_window)
  eval "$(xdotool getwindowgeometry --shell "$main")"
}

# The movie's area inside the help window (client 742 x 523, centred), as WxH+X+Y.
movie_area() {
  local help
  help=$(visible '^Help$')
  eval "$(xdotool getwindowgeometry --shell "$help")"
  # The frame and caption above the client area, then the scroll box's edge and the player's place.
  echo "660x220+$((X + 3 + 5 + 2 + 5 + 15))+$((Y + 22 + 5 + 2 + 30 + 13))"
}

# The help window is open and its movie plays; NAME names the screenshots.
help_plays() {
  if ! wait_for 50 shows '^Help$'; then
    { kill -0 "$ordex_pid" 2>/dev/null && [ "$(ps -o stat= -p "$ordex_pid" | cut -c1)" != Z ]; } || fail "$1: the program ended: $(tail -n 3 "$E2E_TMP/help-ordex.txt" | tr '\n' ' ')"
    fail "$1: no help window"
  fi
  main_shows && fail "$1: the main window stayed open beside the help window"
  sleep 1
  local area
  area=$(movie_area)
  shot "help-$1-a"
  sleep 0.7
  shot "help-$1-b"
  "$im" "$E2E_OUT/help-$1-a.png" -crop "$area" +repage "$E2E_TMP/$1-a.png"
  "$im" "$E2E_OUT/help-$1-b.png" -crop "$area" +repage "$E2E_TMP/$1-b.png"
  local changed desktop
  changed=$("$cmp" -metric AE "$E2E_TMP/$1-a.png" "$E2E_TMP/$1-b.png" null: 2>&1 | cut -d' ' -f1)
  [ "${changed%.*}" -gt 100 ] 2>/dev/null || fail "$1: the movie's area did not change ($changed pixels)"
  # The demo's desktop colour fills much of the area: the movie was read and drawn.
  desktop=$("$im" "$E2E_TMP/$1-a.png" -format %c histogram:info:- | sed -n 's/^ *\([0-9]*\):.*(58,110,165).*/\1/p' | head -1)
  [ "${desktop:-0}" -gt 20000 ] || fail "$1: the movie's area shows no movie (${desktop:-0} pixels of its colour)"
}

close_help() {
  local help
  help=$(visible '^Help$')
  xdotool windowfocus "$help" 2>/dev/null
  xdotool key Return
  wait_for 50 no_visible '^Help$' || fail "$1: OK (Enter) did not close the help window"
  sleep 0.5
  main_shows && fail "$1: the main window came back after the help window"
}

# ---- F1 in the main window
open_main
shot help-main
# The keyboard goes to the window under X's focus: a click on the empty strip beside the tabs
# makes sure it is this one.
for attempt in 1 2 3; do
  xdotool mousemove $((X + 3 + 300)) $((Y + 22 + 15)) click 1
  sleep 0.3
  xdotool windowfocus "$main" 2>/dev/null
  xdotool key F1
  wait_for 30 shows '^Help$' && break
  shot "help-f1-try$attempt"
done
help_plays f1
# The wheel scrolls the text to its end, and back: the box keeps its place for the next showing.
eval "$(xdotool getwindowgeometry --shell "$(visible '^Help$')")"
xdotool mousemove $((X + 300)) $((Y + 500)) click --repeat 15 --delay 50 5
sleep 0.5
shot help-f1-scrolled
xdotool click --repeat 15 --delay 50 4
sleep 0.5
close_help f1

# ---- the Help button, at the main window's bottom left
open_main
xdotool mousemove $((X + 3 + 54)) $((Y + 22 + 397)) click 1
help_plays button
close_help button

# ---- the tray menu's Help: the menu rises from the pointer to its left, Help second from the bottom
xdotool mousemove "$tray_x" "$tray_y" click 3
sleep 1
shot help-menu
xdotool mousemove $((tray_x - 40)) $((tray_y - 38)) click 1
help_plays menu
close_help menu

# ---- without the movie file the window opens all the same, its movie's area still and empty
rm -f "$app/help/drag-and-drop-demo.swf"
xdotool mousemove "$tray_x" "$tray_y" click 3
sleep 1
xdotool mousemove $((tray_x - 40)) $((tray_y - 38)) click 1
wait_for 50 shows '^Help$' || fail "no help window without the movie"
sleep 1
area=$(movie_area)
shot help-nomovie-a
sleep 0.7
shot help-nomovie-b
"$im" "$E2E_OUT/help-nomovie-a.png" -crop "$area" +repage "$E2E_TMP/nomovie-a.png"
"$im" "$E2E_OUT/help-nomovie-b.png" -crop "$area" +repage "$E2E_TMP/nomovie-b.png"
changed=$("$cmp" -metric AE "$E2E_TMP/nomovie-a.png" "$E2E_TMP/nomovie-b.png" null: 2>&1 | cut -d' ' -f1)
[ "${changed%.*}" -eq 0 ] 2>/dev/null || fail "the area changed without a movie ($changed pixels)"
desktop=$("$im" "$E2E_TMP/nomovie-a.png" -format %c histogram:info:- | sed -n 's/^ *\([0-9]*\):.*(58,110,165).*/\1/p' | head -1)
[ "${desktop:-0}" -lt 100 ] || fail "the area shows a movie that is not there"
no_visible '^Warning$' || fail "a message showed for the missing movie"
close_help nomovie
echo "ok help"
