# e2e: the ui layer's controls as real windows. First controlsdemo.exe: the real mouse and
# keyboard (xdotool) type into the edit, pick from the combo box, step and type into the spin edit,
# and click, wheel and type over a control the ui paints itself; the demo prints every event the
# controls report. Enter and Esc stay with the in-place editors and press OK and Cancel elsewhere.
# Each step below is one small check; a new section of the demo adds its steps to the list.
. "$(dirname "$0")/lib.sh"

fail() { echo "FAIL controls: ${STEP:+$STEP: }$*"; exit 1; }
out=$E2E_TMP/controls.txt

log() { tr -d '\r' <"$out"; }
# The screen rectangle the demo printed for a control, as L T R B.
rect() {
  local r
  r=$(log | sed -n "s/^rect $1 //p")
  [ -n "$r" ] || fail "the demo printed no place for $1"
  IFS=, read -r L T R B <<<"$r"
}
click_at() { xdotool mousemove "$1" "$2" click "${3:-1}"; }
# A step's name; the lines it expects are looked for in what the demo prints from here on.
step() {
  STEP=$1
  MARK=$(log | wc -l)
}
since() { log | tail -n +$((MARK + 1)); }
# Every line given is printed (waiting up to 3 s for each).
expect() {
  local line
  for line in "$@"; do
    wait_for 30 eval 'since | grep -qxF -- "$line"' || fail "no \"$line\" (printed: $(since | tr '\n' ';'))"
  done
}
# No line printed since the step began starts with the text given.
refuse() {
  sleep 0.3
  ! since | grep -q "^$1" || fail "\"$1\" printed: $(since | tr '\n' ';')"
}

start_demo() {
  wine "$BIN/controlsdemo.exe" >"$out" 2>/dev/null &
  demo=$!
  wait_for 150 grep -q '^ready' "$out" || fail "controlsdemo did not show its form"
  sleep 0.5
  shot controls-start
}

edit_types() {
  rect edit
  click_at $(((L + R) / 2)) $(((T + B) / 2))
  sleep 0.3
  # The keyboard goes to the window under X's focus.
  xdotool windowfocus "$(xdotool search --name '^Ordavia controls$' | head -1)" 2>/dev/null
  sleep 0.2
  xdotool type --delay 60 hello
  expect "edit change text=h" "edit change text=hello"
}

edit_keeps_enter_and_esc() {
  xdotool key Return
  xdotool key Escape
  expect "edit key 13" "edit key 27"
  refuse "button"
}

combo_picks_with_the_mouse() {
  rect combo
  click_at $(((L + R) / 2)) $(((T + B) / 2))
  expect "combo dropdown" "edit exit text=hello"
  sleep 0.3
  shot controls-combo-open
  local item
  item=$(log | sed -n 's/^combo itemheight=//p')
  # The list opens under the face: Gamma is its third item.
  click_at $(((L + R) / 2)) $((B + 1 + 2 * item + item / 2))
  expect "combo select index=2 text=Gamma" "combo change text=Gamma" "combo closeup index=2"
}

combo_picks_with_the_keys() {
  xdotool key Down
  expect "combo select index=3 text=Delta"
  xdotool key F4
  expect "combo dropdown"
  xdotool key Up
  wait_for 30 eval '[ "$(since | grep -c "^combo select")" -ge 2 ]' || fail "Up in the open list selected nothing"
  # Enter closes the open list instead of pressing OK.
  xdotool key Return
  expect "combo closeup index=$(since | sed -n 's/^combo select index=\([0-9]*\).*/\1/p' | tail -1)"
  refuse "button"
  refuse "combo key"
}

combo_keeps_enter_and_esc() {
  xdotool key Return
  xdotool key Escape
  expect "combo key 13" "combo key 27"
  refuse "button"
}

spin_arrows_stand_beside_the_edit() {
  rect spin
  local el=$L er=$R
  rect spin.arrows
  # The up-down narrows its buddy and takes the place it left, within the spin edit's width.
  [ "$L" -ge $((er - 4)) ] && [ "$L" -le "$er" ] && [ "$R" -le $((el + 121)) ] \
    || fail "arrows $L..$R beside the edit $el..$er"
}

spin_steps_with_the_arrows() {
  rect spin.arrows
  local x=$(((L + R) / 2))
  click_at "$x" $((T + 4))
  expect "spin change value=1"
  click_at "$x" $((T + 4))
  expect "spin change value=2"
  click_at "$x" $((B - 4))
  expect "spin change value=1"
  # Wine's up-down takes a step of its own when an arrow key's pressed look ends while the
  # pointer rests on it: the pointer moves off before the keys are used.
  xdotool mousemove $((L - 80)) "$T"
}

spin_takes_typed_numbers() {
  # After a step the whole text is selected: the digits typed replace it; a letter is refused.
  xdotool type --delay 60 x7
  expect "spin change value=7"
  xdotool key Up
  expect "spin change value=8"
  xdotool type --delay 60 150
  expect "spin change value=15" "spin change value=100"
}

spin_shows_its_value_on_leaving() {
  xdotool key Tab
  expect "spin exit value=100 text=100" "probe enter"
}

probe_reads_the_mouse() {
  rect probe
  click_at $((L + 10)) $((T + 12))
  expect "probe down button=0 shift=8 x=10 y=12" "probe up button=0 shift=0 x=10 y=12"
  sleep 0.6
  xdotool click --repeat 2 --delay 80 1
  expect "probe down button=0 shift=72 x=10 y=12" "probe dblclick"
  sleep 0.6
  xdotool keydown shift click 3 keyup shift
  expect "probe down button=1 shift=17 x=10 y=12" "probe up button=1 shift=1 x=10 y=12"
}

probe_reads_the_wheel() {
  xdotool click 5
  expect "probe wheel delta=-120"
  xdotool click 4
  expect "probe wheel delta=120"
}

probe_reads_keys() {
  xdotool key Left
  xdotool type a
  expect "probe key 37" "probe key 65" "probe press a"
  shot controls
}

enter_and_esc_press_the_buttons_elsewhere() {
  xdotool key Return
  expect "button ok"
  xdotool key Escape
  expect "button cancel"
}

probe_loses_the_focus() {
  rect edit
  click_at $(((L + R) / 2)) $(((T + B) / 2))
  expect "probe exit"
}

steps=(
  edit_types
  edit_keeps_enter_and_esc
  combo_picks_with_the_mouse
  combo_picks_with_the_keys
  combo_keeps_enter_and_esc
  spin_arrows_stand_beside_the_edit
  spin_steps_with_the_arrows
  spin_takes_typed_numbers
  spin_shows_its_value_on_leaving
  probe_reads_the_mouse
  probe_reads_the_wheel
  probe_reads_keys
  enter_and_esc_press_the_buttons_elsewhere
  probe_loses_the_focus
)

start_demo
for s in "${steps[@]}"; do
  step "$s"
  "$s"
done
shot controls-end
kill "$demo" 2>/dev/null

# The scroll box, the scroll bar and hints per point; the message box read by a screen reader and
# copied with Ctrl+C. Each part runs its own demo and says "ok <part>" when all its checks held.
for part in scrolling messagebox; do
  said=$(bash "$(dirname "$0")/controls.d/$part.sh")
  echo "$said" | grep '^FAIL' && exit 1
  echo "$said" | grep -qx "ok $part" || fail "$part gave no verdict"
done
echo "PASS controls"
