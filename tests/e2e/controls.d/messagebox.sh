# e2e part of controls: the program's own message box, shown by msgboxdemo.exe from the ui layer. Read from
# another process as a screen reader does, its message is the text of one of its child windows;
# Ctrl+C from the real keyboard, with the focus on the box or on a button, puts the box on the
# clipboard as the system's own boxes lay it out; each button is wide enough for its caption in
# the font it draws with; and the long-captioned button answers its click.
. "$(dirname "$0")/../lib.sh"

fail() { echo "FAIL controls: messagebox: $*"; exit 1; }

out=$E2E_TMP/box.txt
wine "$BIN/msgboxdemo.exe" >"$out" 2>/dev/null &
demo=$!
wait_for 100 grep -q '^box hwnd=' "$out" || fail "msgboxdemo did not show the box"
box=$(tr -d '\r' <"$out" | sed -n 's/^box hwnd=\([0-9]*\) .*/\1/p')
message=$(tr -d '\r' <"$out" | sed -n 's/^box hwnd=[0-9]* text=//p')
sleep 1
shot messagebox

# ---- a screen reader's view: some child window's text is the whole message
probe=$E2E_TMP/probe.txt
win_run msgboxdemo.exe --probe "$box" >"$probe"
sed -n 's/^child [^ ]* hwnd=[0-9]* rect=[-0-9,]* text=//p' "$probe" | grep -qxF "$message" \
  || fail "no child window of the box reads the message: $(cat "$probe")"

# ---- no caption is cut: each fits inside its button's edges. The default button's outline, the
# 3D edge and the focus rectangle take 4 pixels a side.
buttons=$(tr -d '\r' <"$out" | grep '^button ')
[ "$(echo "$buttons" | wc -l)" -eq 2 ] || fail "expected two buttons: $buttons"
while read -r line; do
  need=$(echo "$line" | sed -n 's/.* need=\([0-9]*\) .*/\1/p')
  client=$(echo "$line" | sed -n 's/.* client=\([0-9]*\)$/\1/p')
  [ -n "$need" ] && [ "$need" -gt 0 ] && [ $((need + 8)) -le "$client" ] || fail "a caption does not fit: $line"
done <<<"$buttons"

# ---- Ctrl+C copies the box, whether the box or one of its buttons has the focus
rule=---------------------------
expected=$(printf '%s\r\n' "$rule" Confirm "$rule" \
  "Ordavia is still moving taskbar buttons. If you exit now, the buttons stay where they are until the taskbar is made again." \
  "Exit the program anyway?" "$rule" "Exit program   Cancel   " "$rule" | od -An -c)
eval "$(xdotool getwindowgeometry --shell "$(xdotool search --name '^Confirm$' | head -1)")"
copied() { wine "$BIN/msgboxdemo.exe" --clipboard 2>/dev/null | od -An -c; }
for focus in box button; do
  wine "$BIN/msgboxdemo.exe" --clear >/dev/null 2>&1
  # A click on the caption gives the box the X focus; Tab puts the focus on a button.
  xdotool mousemove $((X + 60)) $((Y + 8)) click 1
  sleep 0.3
  [ $focus = button ] && xdotool key Tab && sleep 0.2
  xdotool key ctrl+c
  wait_for 30 test "$(copied)" = "$expected" || fail "Ctrl+C with the focus on the $focus copied: $(copied)"
done
shot messagebox-copied

# ---- the long-captioned button is pressed like any other
rect=$(sed -n 's/^child Button .* rect=\([0-9,]*\) text=E&xit program$/\1/p' "$probe")
IFS=, read -r l t r b <<<"$rect"
[ -n "$b" ] || fail "no Exit program button: $(cat "$probe")"
xdotool mousemove $(((l + r) / 2)) $(((t + b) / 2)) click 1
wait_for 50 grep -q '^result=' "$out" || fail "clicking Exit program did not close the box"
tr -d '\r' <"$out" | grep -q '^result=1$' || fail "Exit program answered $(grep '^result=' "$out")"
wait "$demo" 2>/dev/null
echo "ok messagebox"
