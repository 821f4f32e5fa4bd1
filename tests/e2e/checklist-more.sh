# e2e: the check list with more rows than fit (checklistdemo.exe more): the hint shows a caption
# the first column cuts off; the vertical bar scrolls when its thumb is dragged and with the
# wheel; a header click sorts by that column and shows the arrow; an in-place edit commits with
# Enter and is dropped with Escape. The demo saves its column widths and sort settings as it
# closes: wine reg query reads them, and the next start sorts as they say.
. "$(dirname "$0")/lib.sh"

fail() { echo "FAIL checklist-more: ${STEP:+$STEP: }$*"; exit 1; }
out=$E2E_TMP/checklist-more.txt
key='HKLM\SOFTWARE\TKivCheckList\ChecklistDemo'

log() { tr -d '\r' <"$out"; }
step() {
  STEP=$1
  MARK=$(log | wc -l)
}
since() { log | tail -n +$((MARK + 1)); }
expect() {
  local line
  for line in "$@"; do
    wait_for 100 eval 'since | grep -qxF -- "$line"' || fail "no \"$line\" (printed: $(since | tr '\n' ';'))"
  done
}
expect_match() {
  local pattern=$1
  wait_for 100 eval 'since | grep -qE -- "$pattern"' || fail "nothing like \"$pattern\" (printed: $(since | tr '\n' ';'))"
}

start_demo() {
  : >"$out"
  wine "$BIN/checklistdemo.exe" more >"$out" 2>/dev/null &
  demo=$!
  wait_for 150 grep -q '^ready' "$out" || fail "checklistdemo did not show its form"
  local r
  r=$(log | sed -n 's/^rect more //p')
  [ -n "$r" ] || fail "the demo printed no place for its list"
  IFS=, read -r L T R B <<<"$r"
  sleep 1
}

# Rows start below the 1-pixel frame and the 22-pixel header; each is 18 high.
row_y() { echo $((T + 23 + 18 * $1 + 9)); }

start_demo
shot checklist-more-start

step "a hint over a cut-off caption"
# Sorted by the first column, the long caption is the first row.
xdotool mousemove $((L + 80)) "$(row_y 0)"
sleep 0.2
xdotool mousemove $((L + 82)) "$(row_y 0)"
expect "hint A window whose title is far too long to fit"
sleep 0.5
shot checklist-more-hint

step "dragging the vertical bar's thumb"
xdotool mousemove $((L + 60)) "$(row_y 3)" click 1
sleep 0.3
bar_x=$((R - L - 1 - 8))
# At position 0 the thumb sits right below the bar's up arrow.
xdotool mousemove $((L + bar_x)) $((T + 23 + 16 + 3)) mousedown 1
sleep 0.2
xdotool mousemove $((L + bar_x)) $((T + 23 + 16 + 40))
sleep 0.2
xdotool mousemove $((L + bar_x)) $((T + 23 + 16 + 90))
sleep 0.3
xdotool mouseup 1
expect_match '^vscroll pos=([1-9][0-9]+)$'
shot checklist-more-dragged

step "the wheel"
xdotool mousemove $((L + 60)) "$(row_y 3)"
for _ in $(seq 15); do xdotool click 4; done
expect "vscroll pos=0"
step "one notch down"
xdotool click 5
expect "vscroll pos=54"
shot checklist-more-wheel

step "a header click"
xdotool mousemove $((L + 150 + 60 + 40)) $((T + 10)) click 1
expect_match '^sort column=2 sens=1 first='
sleep 0.5
shot checklist-more-sorted

step "an edit committed with Enter"
xdotool mousemove $((L + 60)) "$(row_y 3)"
for _ in $(seq 15); do xdotool click 4; done
sleep 0.3
xdotool mousemove $((L + 150 + 30)) "$(row_y 1)" click 1
expect_match '^startedit .* col=1 text='
row=$(since | sed -n 's/^startedit \(.*\) col=1 text=.*/\1/p' | tail -1)
sleep 0.3
xdotool type 42
sleep 0.3
shot checklist-more-editing
xdotool key Return
expect "edit $row col=1 text=42"

step "an edit dropped with Escape"
sleep 0.3
xdotool mousemove $((L + 150 + 30)) "$(row_y 1)" click 1
expect "startedit $row col=1 text=42"
sleep 0.3
xdotool type 99
sleep 0.2
xdotool key Escape
sleep 0.5
since | grep -q '^edit ' && fail "Escape committed: $(since | tr '\n' ';')"
xdotool mousemove $((L + 150 + 30)) "$(row_y 1)" click 1
expect "startedit $row col=1 text=42"
xdotool key Escape
sleep 0.3

step "the settings saved as the demo closes"
xdotool mousemove $((L + 60)) "$(row_y 4)" click 1
sleep 0.3
xdotool key ctrl+q
expect_match '^columns [0-9]+,[0-9]+,[0-9]+$'
wait_for 100 eval '! kill -0 "$demo" 2>/dev/null' || fail "the demo did not close"
IFS=, read -r w0 w1 w2 <<<"$(log | sed -n 's/^columns //p')"
saved=$(wine reg query "$key" 2>/dev/null | tr -d '\r')
echo "$saved" >"$E2E_TMP/reg-query.txt"
value() { echo "$saved" | awk -v n="$1" '$1 == n && $2 == "REG_DWORD" { print $3 }'; }
[ "$(value Column_0_Width)" = "$(printf '0x%x' "$w0")" ] || fail "Column_0_Width: $saved"
[ "$(value Column_1_Width)" = "$(printf '0x%x' "$w1")" ] || fail "Column_1_Width: $saved"
[ "$(value Column_2_Width)" = "$(printf '0x%x' "$w2")" ] || fail "Column_2_Width: $saved"
[ "$(value Sort_Column)" = "0x2" ] || fail "Sort_Column: $saved"
[ "$(value Sort_Ascendent)" = "0x1" ] || fail "Sort_Ascendent (1 for descending): $saved"

step "the next start sorts as saved"
start_demo
log | grep -q '^sort column=2 sens=1 ' || fail "the saved sort was not read back: $(log | tr '\n' ';')"
shot checklist-more-restarted
kill "$demo" 2>/dev/null
wait "$demo" 2>/dev/null
echo "PASS checklist-more"
