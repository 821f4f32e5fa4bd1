# e2e: tbdump, built on the product's reader, sees exactly the groups xptaskbar shows, in
# order, with texts, windows and rectangles, at the bottom, top and left edges.
. "$(dirname "$0")/lib.sh"

fail() { echo "FAIL snapshot: $*"; exit 1; }

# Prints "text|buttons|irregular|windows" per group, for comparing with what was laid out.
groups() { grep '^group ' "$1" | sed -E 's/.* buttons=([0-9]+) .* irregular=([01]) .* windows=([^ ]*) text=(.*)$/\4|\1|\2|\3/'; }

# Rect checks per edge: groups with a visible button lie on the bar, one after the other.
check_rects() {
  local file=$1 edge=$2
  awk -v edge="$edge" '
    /^group / && / visible=1 / {
      match($0, /rect=[-0-9]+,[-0-9]+,[-0-9]+,[-0-9]+/); split(substr($0, RSTART + 5, RLENGTH - 5), r, ",")
      if (r[3] - r[1] < 20 || r[4] - r[2] < 15) { print "tiny rect " $0; bad = 1 }
      if (n > 0) {
        if (edge == 2) { if (r[1] != l || r[2] < b - 5) { print "not stacked: " $0; bad = 1 } }
        else if (r[2] != t || r[1] < rr - 5) { print "not in a row: " $0; bad = 1 }
      }
      l = r[1]; t = r[2]; rr = r[3]; b = r[4]; n++
      if (edge == 0 && r[2] < 700) { print "not at the bottom: " $0; bad = 1 }
      if (edge == 1 && r[4] > 60) { print "not at the top: " $0; bad = 1 }
      if (edge == 2 && r[3] > 200) { print "not at the left: " $0; bad = 1 }
    }
    END { exit bad }' "$file"
}

layout=(--own-only --window Alpha --group "Notepad:a.txt,b.txt" --window Beta
        --group "Paint:p1.bmp,p2.bmp,p3.bmp" --collapse Paint)

for edge in bottom top left; do
  xpt_restart "${layout[@]}" --edge "$edge" || fail "xptaskbar did not start at the $edge"
  sleep 0.5
  win_run tbdump.exe >"$E2E_TMP/$edge.txt" || fail "tbdump failed at the $edge: $(cat "$E2E_TMP/$edge.txt")"
  shot "snapshot-$edge"
  case $edge in bottom) code=0 ;; top) code=1 ;; left) code=2 ;; esac
  grep -qx "edge $code" "$E2E_TMP/$edge.txt" || fail "edge at the $edge read as: $(grep edge "$E2E_TMP/$edge.txt")"
  expected="Alpha|2|0|$WIN_Alpha,$WIN_Alpha
a.txt|2|0|$WIN_a_txt,$WIN_a_txt
b.txt|1|1|$WIN_b_txt
Beta|2|0|$WIN_Beta,$WIN_Beta
3 Paint|4|1|$WIN_p1_bmp,$WIN_p1_bmp,$WIN_p2_bmp,$WIN_p3_bmp"
  actual=$(groups "$E2E_TMP/$edge.txt")
  [ "$actual" = "$expected" ] || fail "groups at the $edge differ:
$actual
expected:
$expected"
  why=$(check_rects "$E2E_TMP/$edge.txt" "$code") || fail "rects at the $edge: $why"
  grep -q 'icon=1' "$E2E_TMP/$edge.txt" || fail "no icon reply at the $edge"
done
echo "PASS snapshot"
