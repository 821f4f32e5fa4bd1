# e2e: a window whose title is 5,000 characters long on xptaskbar. The snapshot completes,
# xptaskbar keeps running, every group lies where its button does, and the long group's text is
# the title cut at the snapshot's buffer (1,023 characters and the end).
. "$(dirname "$0")/lib.sh"

fail() { echo "FAIL longtitle: $*"; exit 1; }

title=$(printf '%.0s0123456789' $(seq 500))
[ ${#title} -eq 5000 ] || fail "the title is ${#title} characters"
xpt_restart --own-only --window Alpha --window "$title" --window Beta || fail "xptaskbar did not start"
sleep 0.5
dump=$E2E_TMP/dump.txt
win_run tbdump.exe >"$dump" || fail "tbdump failed: $(head -c 300 "$dump")"
shot longtitle
kill -0 "$XPT_PID" 2>/dev/null || fail "xptaskbar ended"
[ "$(grep -c '^group ' "$dump")" -eq 3 ] || fail "the snapshot read $(grep -c '^group ' "$dump") groups, not 3"

texts=$(grep '^group ' "$dump" | sed 's/.* text=//')
[ "$(echo "$texts" | sed -n 1p)" = Alpha ] || fail "first group: $(echo "$texts" | sed -n 1p | head -c 80)"
long=$(echo "$texts" | sed -n 2p)
[ "$long" = "${title:0:1023}" ] || fail "the long group's text is ${#long} characters, not the title's first 1023"
[ "$(echo "$texts" | sed -n 3p)" = Beta ] || fail "last group: $(echo "$texts" | sed -n 3p | head -c 80)"

# Each group where its button lies: one after the other along the bottom bar.
why=$(awk '
  /^group / {
    match($0, /rect=[-0-9]+,[-0-9]+,[-0-9]+,[-0-9]+/); split(substr($0, RSTART + 5, RLENGTH - 5), r, ",")
    if (r[3] - r[1] < 20 || r[4] - r[2] < 15) { print "tiny rect " substr($0, 1, 80); bad = 1 }
    if (r[2] < 700) { print "not at the bottom: " substr($0, 1, 80); bad = 1 }
    if (n > 0 && (r[2] != t || r[1] < rr - 5)) { print "not in a row: " substr($0, 1, 80); bad = 1 }
    t = r[2]; rr = r[3]; n++
  }
  END { exit bad }' "$dump") || fail "rects: $why"

# xptaskbar still answers: a second snapshot reads the same.
[ "$(win_run tbdump.exe | grep '^group ' | sed 's/.* text=//')" = "$texts" ] || fail "a second snapshot differs"
kill -0 "$XPT_PID" 2>/dev/null || fail "xptaskbar ended after the second snapshot"
echo "PASS longtitle"
