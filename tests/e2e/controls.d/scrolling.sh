# e2e part of controls: scroll bars, the scroll box and hints asked per point, on real windows
# made by scrolldemo.exe from the ui layer: the box scrolls on its arrow, its thumb and the wheel,
# the scroll bar control moves on its arrow, and the mouse resting over a row of the painted list
# shows a tooltip window with that row's text, asked again when the mouse goes to another row.
. "$(dirname "$0")/../lib.sh"

fail() { echo "FAIL controls: scrolling: $*"; exit 1; }
out=$E2E_TMP/scrolldemo.txt
lines() { tr -d '\r' <"$out"; }
seen() { lines | grep -qx "$1"; }

wine "$BIN/scrolldemo.exe" >"$out" 2>/dev/null &
wait_for 150 grep -q '^ready ' "$out" || fail "scrolldemo did not come up"
sleep 1
ready=$(lines | grep '^ready ')
rect() { echo "$ready" | sed -n "s/.* $1=\([-0-9,]*\).*/\1/p"; }
IFS=, read -r bl bt br bb <<<"$(rect box)"
IFS=, read -r sl st sr sb <<<"$(rect bar)"
IFS=, read -r rl rt rr rb <<<"$(rect rows)"
[ -n "$bb" ] && [ -n "$sb" ] && [ -n "$rb" ] || fail "no places in: $ready"

# The box's down arrow, inside its sunken edge at the bottom right.
xdotool mousemove $((br - 10)) $((bb - 10)) click 1
wait_for 30 seen "scroll box pos=8" || fail "the box's down arrow gave: $(lines | tail -n 3 | tr '\n' ';')"

# A notch of the wheel over the box (its buttons and labels pass it on): three lines of 8.
xdotool mousemove $(((bl + br) / 2 - 30)) $(((bt + bb) / 2)) click 5
wait_for 30 seen "scroll box pos=32" || fail "the wheel over the box gave: $(lines | tail -n 3 | tr '\n' ';')"

# The thumb dragged down and let go: the box moves on when it is let go.
x=$((br - 10))
xdotool mousemove "$x" $((bt + 45)) mousedown 1
for y in 55 65 75 85 95; do xdotool mousemove "$x" $((bt + y)); sleep 0.05; done
xdotool mouseup 1
moved_far() { lines | grep -q '^scroll box pos=[0-9][0-9][0-9]$'; }
wait_for 30 moved_far || fail "dragging the thumb gave: $(lines | tail -n 3 | tr '\n' ';')"
shot scrolling-box

# The scroll bar control's right arrow.
xdotool mousemove $((sr - 8)) $(((st + sb) / 2)) click 1
wait_for 30 seen "scrollbar change pos=1" || fail "the scroll bar's arrow gave: $(lines | tail -n 3 | tr '\n' ';')"

# Resting over the fourth row shows its hint in a tooltip window just below the pointer.
tooltip_at() {
  # A viewable top-level X window whose top-left lies a little below and around the point.
  local px=$1 py=$2 id
  for id in $(xwininfo -root -children | sed -n 's/^ *\(0x[0-9a-f]*\) .*/\1/p'); do
    xwininfo -id "$id" 2>/dev/null | awk -v px="$px" -v py="$py" '
      /Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
      /Width:/ { w = $NF } /Height:/ { h = $NF } /Map State: IsViewable/ { v = 1 }
      END { exit !(v && h < 60 && w < 300 && x > px - 80 && x < px + 80 && y >= py && y < py + 60) }' \
      && { echo "$id"; return 0; }
  done
  return 1
}
mx=$((rl + 40)); my=$((rt + 3 * 20 + 8))
xdotool mousemove $((mx - 3)) "$my"; sleep 0.1; xdotool mousemove "$mx" "$my"
wait_for 30 seen "hint Row 4" || fail "resting over row 4 gave: $(lines | tail -n 3 | tr '\n' ';')"
wait_for 20 tooltip_at "$mx" "$my" >/dev/null || fail "no tooltip window showed below $mx,$my"
shot scrolling-hint4

# To the sixth row: asked again at once, and the tooltip moves along.
my=$((rt + 5 * 20 + 8))
xdotool mousemove "$mx" "$my"
wait_for 10 seen "hint Row 6" || fail "moving to row 6 gave: $(lines | tail -n 3 | tr '\n' ';')"
wait_for 20 tooltip_at "$mx" "$my" >/dev/null || fail "the tooltip did not follow to row 6"
sleep 0.3
shot scrolling

# Off the program's windows: the tooltip goes.
xdotool mousemove 900 700
no_tooltip_at() { ! tooltip_at "$@" >/dev/null; }
wait_for 20 no_tooltip_at "$mx" "$my" || fail "the tooltip stayed after the mouse left"
echo "ok scrolling"
