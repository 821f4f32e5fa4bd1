# e2e: groups moved by the direct and by the alternate method land where asked, toward the start
# and toward the end; every window comes back and the active one is in front again.
. "$(dirname "$0")/lib.sh"

fail() { echo "FAIL move: $*"; exit 1; }
order() { grep '^group ' "$1" | sed 's/.* text=//' | tr '\n' ',' | sed 's/,$//'; }

xpt_restart --own-only --windows 5 || fail "xptaskbar did not start"
sleep 0.5
win_run tbdump.exe >"$E2E_TMP/before.txt"
shot move-before
[ "$(order "$E2E_TMP/before.txt")" = "Window 1,Window 2,Window 3,Window 4,Window 5" ] ||
  fail "unexpected start order $(order "$E2E_TMP/before.txt")"

step=0
move() { # from to expected-order [--alt]
  local from=$1 to=$2 expected=$3; shift 3
  step=$((step + 1))
  local out="$E2E_TMP/step$step.txt"
  local active_before
  active_before=$(win_run tbdump.exe | sed -n 's/^active //p')
  win_run tbdump.exe --move "$from" "$to" "$@" >"$out"
  grep -qx 'moved 1' "$out" || fail "move $from -> $to $* reported failure: $(head -1 "$out")"
  [ "$(order "$out")" = "$expected" ] || fail "move $from -> $to $*: order $(order "$out"), expected $expected"
  local w
  for w in "$WIN_Window_1" "$WIN_Window_2" "$WIN_Window_3" "$WIN_Window_4" "$WIN_Window_5"; do
    grep -q "windows=.*\b$w\b" "$out" || fail "move $from -> $to $*: window $w is not visible on the taskbar"
  done
  if [ "$*" = "--alt" ] && [ -n "$active_before" ] && [ "$active_before" != 0 ]; then
    grep -qx "active $active_before" "$out" || fail "move $from -> $to $*: active window $active_before lost the front"
  fi
}

move 3 1 "Window 1,Window 4,Window 2,Window 3,Window 5"
move 0 5 "Window 4,Window 2,Window 3,Window 5,Window 1"
move 4 0 "Window 1,Window 4,Window 2,Window 3,Window 5" --alt
move 1 4 "Window 1,Window 2,Window 3,Window 4,Window 5" --alt
move 2 5 "Window 1,Window 2,Window 4,Window 5,Window 3" --alt
shot move-after
echo "PASS move"
