# e2e: the drop balloon, made by balloondemo.exe from the program's own units, laid out for each
# edge the taskbar can stand at, with its arrow's tip at a point on the taskbar's toolbar: on the
# screen the pixel at the tip is the pointer's, the bubble stands on the screen's side of the
# point, and the colour key lets the taskbar show around the bubble.
. "$(dirname "$0")/lib.sh"

fail() { echo "FAIL balloon: $*"; exit 1; }
pixel() { "$im" "$1" -format "%[pixel:p{$2,$3}]" info:; }
outline="srgb(86,104,160)"
bubble="srgb(222,222,239)"

for edge in bottom top left right; do
  xpt_restart --edge "$edge" || fail "xptaskbar did not start at the $edge"
  sleep 0.5
  rect=$(win_run xptaskbar_probe.exe list | sed -n 's/^rect ToolbarWindow32 //p')
  [ -n "$rect" ] || fail "no toolbar at the $edge"
  IFS=, read -r l t r b <<<"$rect"
  # The point the arrow names, and the screen pixel of the pointer's tip for it.
  case $edge in
    bottom) code=0; x=$((l + 160)); y=$((t + 3)); tx=$x; ty=$((y - 1)) ;;
    top) code=1; x=$((l + 160)); y=$((b - 3)); tx=$x; ty=$y ;;
    left) code=2; x=$((r - 3)); y=$((t + 60)); tx=$x; ty=$y ;;
    right) code=3; x=$((l + 3)); y=$((t + 60)); tx=$((x - 1)); ty=$y ;;
  esac
  out=$E2E_TMP/balloon-$edge.txt
  wine "$BIN/balloondemo.exe" "$code" "$x" "$y" "Untitled - Notepad" >"$out" 2>/dev/null &
  demo=$!
  wait_for 100 grep -q '^balloon ' "$out" || fail "balloondemo did not show the balloon at the $edge"
  sleep 1
  shot "balloon-$edge"
  IFS=, read -r bl bt br bb <<<"$(tr -d '\r' <"$out" | sed -n 's/.* rect=//p')"
  case $edge in
    bottom) [ "$bb" -eq "$y" ] && [ "$bt" -lt "$y" ] ;;
    top) [ "$bt" -eq "$y" ] && [ "$bb" -gt "$y" ] ;;
    left) [ "$bl" -eq "$x" ] && [ "$br" -gt "$x" ] ;;
    right) [ "$br" -eq "$x" ] && [ "$bl" -lt "$x" ] ;;
  esac || fail "at the $edge the balloon $(cat "$out") does not stand off the point $x,$y"
  tip=$(pixel "$E2E_OUT/balloon-$edge.png" "$tx" "$ty")
  [ "$tip" = "$outline" ] || fail "at the $edge the arrow's tip $tx,$ty shows $tip"
  middle=$(pixel "$E2E_OUT/balloon-$edge.png" $(((bl + br) / 2)) $((bt + 12)))
  case $edge in top) middle=$(pixel "$E2E_OUT/balloon-$edge.png" $(((bl + br) / 2)) $((bb - 6))) ;; esac
  [ "$middle" = "$bubble" ] || fail "at the $edge the bubble's body shows $middle"
  corner=$(pixel "$E2E_OUT/balloon-$edge.png" "$bl" "$bt")
  [ "$corner" != "srgb(128,128,128)" ] || fail "at the $edge the colour key did not take the grey away"
  kill "$demo" 2>/dev/null
  wait "$demo" 2>/dev/null
done
echo "PASS balloon"
