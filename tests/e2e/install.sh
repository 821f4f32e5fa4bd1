# e2e: the release's installer and uninstaller, both silent (/S). The installer puts the files,
# the Start-menu entry and the Add or Remove Programs entry in place; Ordavia starts from the
# Start menu and hides a group; the uninstaller asks it to exit the normal way (the group's
# window comes back), removes what the installer added and leaves the user's settings.
. "$(dirname "$0")/lib.sh"

fail() { shot install-fail; echo "FAIL install: $*"; exit 1; }
visible() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1; }
shows() { [ -n "$(visible "$1")" ]; }
hidden() { [ -z "$(visible "$1")" ]; }
running() { pgrep -f 'Ordavia.Ordex\.exe' >/dev/null; }
reg_has() { wine reg query "$@" >/dev/null 2>&1; }
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Ordavia'

out=$E2E_TMP/release
RELEASE_OUT=$out RELEASE_NO_BUILD=1 scripts/release.sh >"$E2E_TMP/release.log" 2>&1 \
  || fail "release.sh failed: $(tail -n 5 "$E2E_TMP/release.log")"
setup=$(ls "$out"/Ordavia-*-setup.exe 2>/dev/null | head -1)
[ -n "$setup" ] || fail "no installer in $out"

xpt_restart --own-only --windows 3 || fail "xptaskbar did not start"
tray_start || fail "trayhost did not start"

# ---- install
wine "$setup" /S >/dev/null 2>&1 || fail "the installer failed"
dir="$WINEPREFIX/drive_c/Program Files/Ordavia"
for f in Ordex.exe KIV_Hook_.dll images.dll README.txt Uninstall.exe; do
  wait_for 100 test -f "$dir/$f" || fail "$f not installed in $dir"
done
lnk=$(find "$WINEPREFIX/drive_c" -path '*Start Menu/Programs/Ordavia/Ordavia.lnk' 2>/dev/null | head -1)
[ -n "$lnk" ] || fail "no Start-menu entry"
reg_has "$uninstall_key" /v UninstallString || fail "no entry in Add or Remove Programs"
reg_has 'HKCU\Software\Microsoft\Windows\CurrentVersion\Run' /v Ordavia && fail "the installer made Ordavia start with Windows"

# ---- Ordavia from the Start menu; one group hidden through its list
wine start /unix "$lnk" >/dev/null 2>&1
wait_for 200 grep -q "tip=Ordavia" "$tray_log" || fail "Ordavia did not start from the Start menu"
running || fail "the running Ordavia is not the installed one"
sleep 1.5
xdotool mousemove $((tray_x + 15)) $((tray_y + 15)) click --repeat 2 --delay 80 1
wait_for 50 shows '^Ordavia$' || fail "the main window did not open"
sleep 1.5
main=$(visible '^Ordavia$')
eval "$(xdotool getwindowgeometry --shell "$main")"
xdotool mousemove $((X + 20 + 10)) $((Y + 60 + 22 + 9)) click 1
wait_for 50 hidden '^Window 1$' || fail "unchecking the first row did not hide its window"
shot install-running

# ---- uninstall: it runs a copy of itself and returns at once
wine "$dir/Uninstall.exe" /S >/dev/null 2>&1
wait_for 300 test ! -e "$dir/Uninstall.exe" || fail "the uninstaller did not finish: $(ls "$dir" 2>&1)"
wait_for 50 shows '^Window 1$' || fail "the hidden window was not shown again"
stopped() { ! running; }
wait_for 100 stopped || fail "Ordavia still runs: $(pgrep -af 'Ordavia.Ordex\.exe')"
shot install-removed
# Wine never lets go of a library it loaded into another process for a hook, so the hook
# libraries stay in use by xptaskbar and go at the next start of Windows, as the uninstaller
# arranged: end everything and restart Wine.
left=$(ls "$dir" 2>/dev/null | grep -v -x -e KIV_Hook_.dll -e images.dll)
[ -z "$left" ] || fail "the uninstaller left: $left"
wineserver -k >/dev/null 2>&1
wineserver -w >/dev/null 2>&1
wineboot -r >/dev/null 2>&1
wineserver -w >/dev/null 2>&1
[ ! -e "$dir" ] || fail "the program folder is still there after a restart: $(ls "$dir" 2>&1)"
[ ! -e "$lnk" ] && [ ! -e "$(dirname "$lnk")" ] || fail "the Start-menu entry is still there"
reg_has "$uninstall_key" && fail "the Add or Remove Programs entry is still there"
reg_has 'HKCU\Software\Microsoft\Windows\CurrentVersion\Run' /v Ordavia && fail "Ordavia still starts with Windows"
reg_has 'HKCU\Software\Velmora\Ordavia' || fail "the user's settings were removed"
echo "PASS install"
