# e2e: Ordavia on a newer Windows (Wine set to Windows 7) with no XP-style taskbar, only a
# notification area: it starts, its list says in one sentence why it is empty, and a drag along
# the bottom of the screen shows no balloon and leaves the program running.
. "$(dirname "$0")/lib.sh"

fail() { shot newer-windows-fail; echo "FAIL newer-windows: $*"; exit 1; }
visible() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1; }
shows() { [ -n "$(visible "$1")" ]; }

app=$E2E_TMP/app
mkdir -p "$app"
cp "$BIN/Ordex.exe" "$BIN/KIV_Hook_.dll" "$BIN/images.dll" "$app/" || fail "the program's files are missing from $BIN"

# No xptaskbar: only Wine's own desktop and a notification area.
wineserver -k >/dev/null 2>&1
wineserver -w >/dev/null 2>&1
wine winecfg -v win7 >/dev/null 2>&1
wineserver -w >/dev/null 2>&1
tray_start || fail "trayhost did not start"

wine "$app/Ordex.exe" >/dev/null 2>&1 &
ordex_pid=$!
wait_for 150 grep -q "tip=Ordavia" "$tray_log" || fail "no tray icon"
sleep 1.5
xdotool mousemove $((tray_x + 15)) $((tray_y + 15)) click --repeat 2 --delay 80 1
wait_for 50 shows '^Ordavia$' || fail "double-clicking the tray icon did not open the main window"
sleep 2
shot newer-windows
main=$(visible '^Ordavia$')
eval "$(xdotool getwindowgeometry --shell "$main")"
# The sentence's line, where the list's header would start without it: rows with some dark
# letters, none a dark border line running across.
rows=$("$im" "$E2E_OUT/newer-windows.png" -crop 480x14+$((X + 20))+$((Y + 58)) +repage -colorspace gray \
  -threshold 40% -negate -scale '1x14!' -depth 16 txt:- | tail -n +2 | sed 's/.*(\([0-9]*\),.*/\1/')
verdict=$(echo "$rows" | awk '{ s += $1; if ($1 > m) m = $1 } END { print (s > 20000 && m < 32768) ? "text" : "no" }')
[ "$verdict" = text ] || fail "no sentence above the list (dark share per row: $(echo $rows))"

# A drag where a taskbar would be: no balloon, and the program lives on.
xdotool mousemove 100 750 mousedown 1
sleep 0.3
xdotool mousemove 200 750
sleep 0.3
xdotool mousemove 400 750
sleep 0.5
balloon=$(bubble_pixels newer-windows-drag)
xdotool mouseup 1
[ "${balloon:-0}" -eq 0 ] || fail "a balloon showed during the drag ($balloon pixels)"
kill -0 "$ordex_pid" 2>/dev/null || fail "Ordex ended"
echo "PASS newer-windows"
