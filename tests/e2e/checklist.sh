# e2e: the check-list control as a real window (checklistdemo.exe): three lists, one per header
# look, with rows, icons, check boxes and a selected row. A real click on a row's check box
# toggles it and the demo reports the row click before the check; Space reports them the other
# way round; the arrow keys move the focus; a dragged column divider resizes its column. Then the same with no visual style: the classic look.
. "$(dirname "$0")/lib.sh"

fail() { echo "FAIL checklist: ${STEP:+$STEP: }$*"; exit 1; }
out=$E2E_TMP/checklist.txt
pixel() { "$im" "$1" -format "%[pixel:p{$2,$3}]" info:; }
style_key='HKCU\Software\Microsoft\Windows\CurrentVersion\ThemeManager'

log() { tr -d '\r' <"$out"; }
rect() {
  local r
  r=$(log | sed -n "s/^rect $1 //p")
  [ -n "$r" ] || fail "the demo printed no place for $1"
  IFS=, read -r L T R B <<<"$r"
}
step() {
  STEP=$1
  MARK=$(log | wc -l)
}
since() { log | tail -n +$((MARK + 1)); }
# The lines given are printed, in this order, since the step began.
expect_order() {
  local want
  want=$(printf '%s\n' "$@")
  wait_for 30 eval '[ "$(since | grep -E "^(click|check)")" = "$want" ]' ||
    fail "expected $(echo "$want" | tr '\n' ';') printed: $(since | tr '\n' ';')"
}
expect() {
  local line
  for line in "$@"; do
    wait_for 30 eval 'since | grep -qxF -- "$line"' || fail "no \"$line\" (printed: $(since | tr '\n' ';'))"
  done
}

start_demo() {
  : >"$out"
  wine "$BIN/checklistdemo.exe" >"$out" 2>/dev/null &
  demo=$!
  wait_for 150 grep -q '^ready' "$out" || fail "checklistdemo did not show its form"
  sleep 1
  shot "checklist-$1"
}
end_demo() {
  kill "$demo" 2>/dev/null
  wait "$demo" 2>/dev/null
}

# Rows start one pixel below the 22-pixel header; each is 18 high; the box spans x 2 to 15.
row_y() { echo $((T + 23 + 18 * $1 + 9)); }

start_demo styled
rect theme
png=$E2E_OUT/checklist-styled.png
# The selected first row shows the focused-or-not selection colour across its cells, not white.
[ "$(pixel "$png" $((L + 100)) "$(row_y 0)")" != "srgb(255,255,255)" ] || fail "the selected row is not filled"

step "a click on a check box"
xdotool mousemove $((L + 8)) "$(row_y 1)" click 1
expect_order "click Calculator" "check Calculator state=0"

step "Space on the focused row"
xdotool key space
expect_order "check Calculator state=1" "click Calculator"

step "the arrow keys"
xdotool key Down
expect "key 40 focus=2"
xdotool key Down
expect "key 40 focus=3"
xdotool key Up
expect "key 38 focus=2"
shot checklist-keys

step "a column divider dragged"
xdotool mousemove $((L + 130)) $((T + 10)) mousedown 1
sleep 0.2
xdotool mousemove $((L + 150)) $((T + 12))
sleep 0.3
shot checklist-resizing
xdotool mousemove $((L + 160)) $((T + 12))
sleep 0.2
xdotool mouseup 1
expect "resize 0 width=160"
end_demo

# Without a style the check boxes are the control's own pictures and the header plain cells.
wine reg add "$style_key" /v ThemeActive /t REG_SZ /d 0 /f >/dev/null 2>&1
start_demo classic
step classic
rect theme
png=$E2E_OUT/checklist-classic.png
# The unchecked box of row 2 (Paint): a white inside with a dark edge at its top-left.
[ "$(pixel "$png" $((L + 8)) "$(row_y 2)")" = "srgb(255,255,255)" ] || fail "no white inside in the unchecked box"
[ "$(pixel "$png" $((L + 3)) $((T + 23 + 18 * 2 + 3)))" != "srgb(255,255,255)" ] || fail "the box has no edge"
xdotool mousemove $((L + 8)) "$(row_y 2)" click 1
expect_order "click Paint" "check Paint state=1"
end_demo
echo "PASS checklist"
