#!/usr/bin/env bash
# Checks xptaskbar from outside with xptaskbar_probe, under Wine:
#   DISPLAY=:N WINEPREFIX=<prepared XP prefix, Managed=N> tools/xptaskbar/selfcheck.sh BIN_DIR [SHOT_DIR]
# Prints "PASS name" or "FAIL name: why" per check and "N passed, N failed". With SHOT_DIR, keeps
# a screenshot of the Unicode titles there as xptaskbar-unicode.png.
set -uo pipefail
bin=${1:?usage: selfcheck.sh BIN_DIR [SHOT_DIR]}
shots=${2:-}
export WINEDEBUG=-all
# Wine turns our UTF-8 arguments into UTF-16 by the locale's charset, and picks the ANSI code
# page (1252 here) by its language.
export LC_ALL=C.UTF-8
tmp=$(mktemp -d)
passed=0
failed=0
xpt_pid=

stop() {
  [ -n "$xpt_pid" ] || return 0
  probe quit >/dev/null
  for _ in $(seq 50); do kill -0 "$xpt_pid" 2>/dev/null || break; sleep 0.1; done
  kill "$xpt_pid" 2>/dev/null
  xpt_pid=
}
trap 'stop; rm -rf "$tmp"' EXIT

start() {
  stop
  wine "$bin/xptaskbar.exe" "$@" >"$tmp/out" 2>/dev/null &
  xpt_pid=$!
  for _ in $(seq 300); do grep -q '^ready' "$tmp/out" && return 0; sleep 0.1; done
  return 1
}
probe() { wine "$bin/xptaskbar_probe.exe" "$@" 2>/dev/null; }
# the handle of the demo window titled exactly $1 (titles may hold spaces)
win() { awk -v t="$1" '$1 == "window" && substr($0, length($1 $2) + 3) == t { print $2 }' "$tmp/out"; }
order() { probe "$@" list | sed -n 's/^order //p' | tail -1; }
check() { # name, actual, expected
  if [ "$2" = "$3" ]; then
    echo "PASS $1"; passed=$((passed + 1))
  else
    echo "FAIL $1: got [$2] expected [$3]"; failed=$((failed + 1))
  fi
}

# The UTF-8 <-> UTF-16 helpers on their own, against a table of well-formed and malformed input.
wine "$bin/xptaskbar_utfcheck.exe" >"$tmp/utf" 2>/dev/null
utf_rc=$?
while read -r verdict name rest; do
  case $verdict in
    PASS) echo "PASS $name"; passed=$((passed + 1)) ;;
    FAIL) echo "FAIL $name $rest"; failed=$((failed + 1)) ;;
  esac
done < <(tr -d '\r' <"$tmp/utf")
# a crash part-way leaves no FAIL line behind, only the exit code
grep -q '^PASS utf-round-trip-all' "$tmp/utf" && [ $utf_rc -eq 0 ] || grep -q '^FAIL' "$tmp/utf" ||
  { echo "FAIL utf: xptaskbar_utfcheck ended with $utf_rc before its last case"; failed=$((failed + 1)); }

start --own-only --group "Notepad:a.txt,b.txt,c.txt" --window Paint --group "Mail:Inbox,Draft" --collapse Mail --answer-icons
probe list >"$tmp/list"
check chain "$(grep -c '^chain tray=[1-9]' "$tmp/list")" 1
check unicode-windows "$(grep '^unicode ' "$tmp/list")" "unicode tray=1 rebar=1 tasksw=1 toolbar=1"
check topmost-first "$(grep -m1 '^traywnd' "$tmp/list" | grep -o 'topmost=1 visible=1 children=1')" \
  "topmost=1 visible=1 children=1"
check bottom-rect "$(sed -n 's/^rect Shell_TrayWnd //p' "$tmp/list")" "0,738,1024,768"
check layout "$(order)" "d:Notepad|W:a.txt|W:b.txt|W:c.txt|d:Paint|W:Paint|D*:2 Mail|w:Inbox|w*:Draft"
check item-data "$(grep -c "win=$(win b.txt) .* text=b.txt" "$tmp/list")" 1

a=$(win a.txt) b=$(win b.txt) i=$(win Inbox) d=$(win Draft)
check hide-removes "$(order hide "$b")" "d:Notepad|W:a.txt|W:c.txt|d:Paint|W:Paint|D*:2 Mail|w:Inbox|w*:Draft"
check show-appends "$(order show "$b")" "d:Notepad|W:a.txt|W:c.txt|d:Paint|W:Paint|D:2 Mail|w:Inbox|w:Draft|d:Notepad|W*:b.txt"
# The way a re-showing mover works: hide a run of windows, show them in a new order at once.
check reshow-order "$(order hide "$a" hide "$i" hide "$d" show "$d" show "$a" show "$i")" \
  "d:Notepad|W:c.txt|d:Paint|W:Paint|d:Notepad|W:b.txt|d:Mail|W:Draft|d:Notepad|W:a.txt|d:Mail|W*:Inbox"
check outside-move "$(order move 0 3 hide "$(win c.txt)")" \
  "d:Paint|W:Paint|d:Notepad|W:b.txt|d:Mail|W:Draft|d:Notepad|W:a.txt|d:Mail|W*:Inbox"
check title "$(order title "$(win Paint)" "Paint - x.bmp" | cut -d'|' -f2)" "W:Paint - x.bmp"
check icon-reply "$(probe icon 0 | grep -o 'reply=1')" "reply=1"

start --own-only --window A
check no-icon-reply "$(probe icon 0 | grep -o 'reply=[01]')" "reply=0"
start --own-only --windows 2 --fault-unsettled-count
check fault-unsettled-count "$(probe count | awk '{ print ($2 != $3) }')" 1
start --own-only --windows 2 --fault-getbutton-zero=1
check fault-getbutton-zero "$(order)" "d:Window 1|-|d:Window 2|W*:Window 2"
start --own-only --windows 1 --fault-no-text
check fault-no-text "$(order)" "d:?|W*:?"

for edge in top left right; do
  start --own-only --windows 3 --edge $edge
  probe list >"$tmp/list"
  case $edge in top) want="0,0,1024,30" ;; left) want="0,0,160,768" ;; right) want="864,0,1024,768" ;; esac
  check "edge-$edge" "$(sed -n 's/^rect Shell_TrayWnd //p' "$tmp/list")" "$want"
  # vertical bars stack the buttons: each visible one starts where the last ended
  check "edge-$edge-buttons" "$(awk '/vis=1/ { match($0, /rect=[0-9,]+/); split(substr($0, RSTART + 5, RLENGTH - 5), r, ",");
    if (n++ && ((v && r[2] != y) || (!v && r[1] != x))) bad = 1; x = r[3]; y = r[4] }
    END { print n, bad + 0 }' v=$([ $edge = top ] && echo 0 || echo 1) "$tmp/list")" "3 0"
done

# Another program's window: found by the poll (Wine sends no WinEvents), hidden and re-shown.
start --window Mine
wine notepad >/dev/null 2>&1 &
notepad=$!
for _ in $(seq 50); do probe list | grep -q 'dd=0 .*text=Untitled - Notepad' && break; sleep 0.2; done
n=$(probe list | sed -n 's/.*dd=0 .*win=\([0-9]*\) .*text=Untitled - Notepad$/\1/p')
check foreign-appears "$(order | cut -d'|' -f3-)" "d:Untitled - Notepad|W*:Untitled - Notepad"
probe hide "$n" sleep 600 >/dev/null
check foreign-hidden "$(order | tr -d '*')" "d:Mine|W:Mine"
probe show "$n" sleep 600 >/dev/null
check foreign-reshown "$(order | cut -d'|' -f3- | tr -d '*')" "d:Untitled - Notepad|W:Untitled - Notepad"
# Another program's Unicode title reaches the button through GetWindowTextW.
probe title "$n" "Блокнот 记事本" sleep 600 >/dev/null
check foreign-unicode-title "$(order | cut -d'|' -f4 | tr -d '*')" "W:Блокнот 记事本"
kill "$notepad" 2>/dev/null

# Unicode titles come back byte for byte: from xptaskbar's stdout, from the toolbar's UTF-16
# texts (TB_GETBUTTONTEXTW) and from the windows' own titles (GetWindowTextW). One title lies
# beyond the BMP, one is ANSI-representable.
titles=("Привет" "Γειά" "你好" "😀 smile" "Café")
args=(--own-only)
for t in "${titles[@]}"; do args+=(--window "$t"); done
start "${args[@]}" --group "Почта:Входящие,Черновик" --collapse Почта
for i in "${!titles[@]}"; do
  t=${titles[$i]}
  h=$(win "$t")
  check "unicode-stdout-$i" "$([ -n "$h" ] && echo found)" found
  check "unicode-title-$i" "$(probe window "${h:-0}")" "window ${h:-0} $t"
done
check unicode-buttons "$(order)" \
  "d:Привет|W:Привет|d:Γειά|W:Γειά|d:你好|W:你好|d:😀 smile|W:😀 smile|d:Café|W:Café|D*:2 Почта|w:Входящие|w*:Черновик"
# An ANSI reader gets the code page's form: é survives in 1252, Cyrillic turns into '?'.
check unicode-ansi "$(probe ansi | sed -n 's/^ansi i=\(1\|9\|10\) //p' | tr '\n' '|')" \
  "len=6 text=??????|len=4 text=Café|len=7 text=2 ?????|"
h=$(win "Привет")
check unicode-rename "$(probe title "$h" "Ελλάδα 日本" window "$h" list | grep -e '^window' -e '^order' | tr '\n' '|')" \
  "window $h Ελλάδα 日本|order d:Привет|W:Ελλάδα 日本|d:Γειά|W:Γειά|d:你好|W:你好|d:😀 smile|W:😀 smile|d:Café|W:Café|D*:2 Почта|w:Входящие|w*:Черновик|"
if [ -n "$shots" ]; then
  probe title "$h" "Привет" >/dev/null
  sleep 0.5
  import -display "$DISPLAY" -window root "$shots/xptaskbar-unicode.png" 2>/dev/null
fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
