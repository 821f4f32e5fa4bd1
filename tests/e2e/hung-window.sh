# e2e: a window whose program stops responding lies in the span of a move by the alternate
# method (a collapsed group in the span asks for it). Ordavia finishes the move without waiting
# for that program and keeps answering, and no window stays hidden: not once the program answers
# again, nor when Ordavia is killed mid-move and started again.
. "$(dirname "$0")/lib.sh"

fail() { echo "FAIL hung-window: $*"; exit 1; }
HANG_MS=12000

start_ordex() {
  wine "$BIN/Ordex.exe" >/dev/null 2>&1 &
  ORDEX=$!
  wait_for 100 xdotool search --name '^Ordavia$' >/dev/null || fail "Ordex did not start"
  sleep 1.5
}
# Every window: Window 1-3, the collapsed group's two, and Sleepy.
all_windows() { echo "$WIN_Window_1" "$WIN_Window_2" "$WIN_Window_3" "$WIN_a_txt" "$WIN_b_txt" "$SLEEPY"; }
hidden_windows() {
  local w out=""
  for w in $(all_windows); do
    win_run xptaskbar_probe.exe visible "$w" | grep -qx "visible $w 1" || out="$out $w"
  done
  echo "$out"
}
# Drags group 0 to the end of the taskbar and lets go.
drag_first_to_end() {
  local last sx sy x y i
  last=$(($(win_run tbdump.exe | grep -c '^group ') - 1))
  read -r sx sy <<<"$(middle 0)"
  read -r x y <<<"$(middle "$last")"
  x=$((x + 30))
  xdotool mousemove "$sx" "$sy"
  sleep 0.2
  xdotool mousedown 1
  sleep 0.3
  for i in $(seq 1 12); do
    xdotool mousemove $((sx + (x - sx) * i / 12)) $((sy + (y - sy) * i / 12))
    sleep 0.06
  done
  sleep 0.4
  xdotool mouseup 1
}

# A fresh desktop: Window 1-3, Notepad's two windows collapsed into one group, Sleepy last.
setup() {
  xpt_restart --windows 3 --group "Notepad:a.txt,b.txt" --collapse Notepad || fail "xptaskbar did not start"
  wine "$BIN/sleepy.exe" Sleepy "$HANG_MS" >"$E2E_TMP/sleepy.out" 2>/dev/null &
  wait_for 100 grep -q '^ready ' "$E2E_TMP/sleepy.out" || fail "sleepy did not start"
  SLEEPY=$(tr -d '\r' <"$E2E_TMP/sleepy.out" | sed -n 's/^ready //p')
  wait_for 50 sleepy_listed || fail "Sleepy is not on the taskbar"
  start_ordex
}
sleepy_listed() { order | grep -q Sleepy; }

setup
# The program stops responding; Ordavia moves a group across its window.
win_run xptaskbar_probe.exe title "$SLEEPY" hang >/dev/null
sleep 0.5
win_run xptaskbar_probe.exe answers Sleepy | grep -qx 'answers 0' || fail "Sleepy still answers: no hang to test"
drag_first_to_end
# The move ends on its own well before the program wakes: poll for it rather than guess how long a
# loaded machine takes.
deadline=$((SECONDS + 6))
during=$(hidden_windows)
while [ -n "$during" ] && [ "$SECONDS" -lt "$deadline" ]; do
  sleep 0.3
  during=$(hidden_windows)
done
shot hung-window-during
win_run xptaskbar_probe.exe answers Sleepy | grep -qx 'answers 0' || fail "Sleepy answered again too soon to tell"
[ -z "$during" ] || fail "the move waits on the hung program, windows hidden meanwhile:$during"
win_run xptaskbar_probe.exe answers Ordavia | grep -qx 'answers 1' || fail "Ordavia does not answer"
wait_for $((HANG_MS / 100 + 50)) grep -q '^awake' "$E2E_TMP/sleepy.out" || fail "Sleepy never woke up"
sleep 1
[ -z "$(hidden_windows)" ] || fail "windows left hidden after the program answered again:$(hidden_windows)"

# Again on a fresh desktop, and Ordavia is killed as soon as the move has hidden Window 1,
# while it waits on the hung window; the next start shows the windows it hid.
setup
win_run xptaskbar_probe.exe title "$SLEEPY" hang >/dev/null
sleep 0.5
drag_first_to_end &
dragging=$!
win_run xptaskbar_probe.exe hidden "$WIN_Window_1" 8000 | grep -qx "hidden $WIN_Window_1 1" || fail "the move hid nothing"
kill -9 "$ORDEX" 2>/dev/null
wait "$dragging" "$ORDEX" 2>/dev/null
left=$(hidden_windows)
start_ordex
wait_for $((HANG_MS / 100 + 50)) grep -q '^awake' "$E2E_TMP/sleepy.out" || fail "Sleepy never woke up"
sleep 1
shot hung-window-after
[ -z "$(hidden_windows)" ] ||
  fail "windows left hidden after a restart (hidden at the kill:${left:- none}):$(hidden_windows)"
echo "hidden at the kill:${left:- none}" >&2
echo "PASS hung-window"
