# e2e: titles in every script, from the taskbar to the screen. xptaskbar shows windows titled in
# Cyrillic, Greek and Chinese; tbdump reads them back as they are (UTF-8); Ordex.exe, started from
# a folder whose name is not in any ANSI code page, loads its hook library beside it, shows the
# Chinese title in its balloon during a drag, and moves the group on release. The registry helper
# stores such a path under such a name, as the system's own tools read it.
. "$(dirname "$0")/lib.sh"

fail() { echo "FAIL unicode: $*"; exit 1; }

xpt_restart --own-only --window "Привет, мир" --window "Γειά σου" --window "你好世界" ||
  fail "xptaskbar did not start"
[ "$(order)" = "Привет, мир,Γειά σου,你好世界" ] || fail "tbdump read: $(order)"

# Cyrillic and Chinese in one folder name: no ANSI code page holds both.
app="$E2E_TMP/Программа 程序"
mkdir -p "$app"
cp "$BIN/Ordex.exe" "$BIN/KIV_Hook_.dll" "$app/" || fail "Ordex.exe or KIV_Hook_.dll missing from $BIN"
wine "$app/Ordex.exe" >/dev/null 2>&1 &
wait_for 100 xdotool search --name '^Ordavia$' >/dev/null || fail "Ordex did not start from $app"
sleep 1.5
[ -z "$(xdotool search --onlyvisible --name '^Warning$' 2>/dev/null)" ] ||
  fail "Ordex warned: it did not find its hook library in $app"

# The Chinese group dragged in front of the first one; the balloon shows it meanwhile.
read -r sx sy <<<"$(middle 2)"
read -r x y <<<"$(middle 0)"
xdotool mousemove "$sx" "$sy"
sleep 0.2
xdotool mousedown 1
sleep 0.3
for i in $(seq 1 15); do
  xdotool mousemove $((sx + (x - 40 - sx) * i / 15)) $((sy + (y - sy) * i / 15))
  sleep 0.06
done
sleep 0.4
seen=$(bubble_pixels unicode-balloon)
xdotool mouseup 1
sleep 1
[ "${seen:-0}" -gt 2000 ] || fail "no balloon during the drag (${seen:-0} bubble pixels)"
[ "$(order)" = "你好世界,Привет, мир,Γειά σου" ] || fail "the drop gave $(order)"
# A path in any script, stored and read back by the product's registry helper; reg.exe sees the same.
key='Software\Ordavia\Проверка'
path='C:\Программа 程序\Ordex.exe'
read_back=$(win_run regcheck.exe "$key" "Ordavia – Ελληνικά" "$path")
[ "$read_back" = "read $path" ] || fail "the registry gave back: $read_back"
# reg.exe prints through the console's code page; its export file is UTF-16, as stored.
wine reg export 'HKCU\Software\Ordavia' "$E2E_TMP/ordavia.reg" /y >/dev/null 2>&1
iconv -f UTF-16 -t UTF-8 "$E2E_TMP/ordavia.reg" | tr -d '\r' >"$E2E_TMP/ordavia.txt"
grep -qF "[HKEY_CURRENT_USER\\$key]" "$E2E_TMP/ordavia.txt" &&
  grep -qF "\"Ordavia – Ελληνικά\"=\"${path//\\/\\\\}\"" "$E2E_TMP/ordavia.txt" ||
  fail "the system stored something else: $(cat "$E2E_TMP/ordavia.txt")"
echo "PASS unicode"
