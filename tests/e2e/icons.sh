# e2e: with xptaskbar's own answering off, the real images.dll hooks xptaskbar's thread and
# answers every group's icon query with an icon of the asked image, made in xptaskbar's process
# (checked there: Wine cannot show another process's icon); the icons of earlier queries do not
# pile up; after StopHook nothing answers and none of its icons is left. Wine never unloads a
# module it loaded for a hook (Windows does once the hook is gone), so that the provider is gone
# is checked by what is left of it: no hook that answers, no icon.
. "$(dirname "$0")/lib.sh"

fail() { echo "FAIL icons: $*"; exit 1; }

out="$E2E_TMP/iconcheck.txt"
win_run iconcheck.exe 20 >"$out"
cp "$out" "$E2E_OUT/icons.txt"
shot icons

grep -qx "started 1" "$out" || fail "StartHook did not report running: $(cat "$out")"
grep -qx "module running=1" "$out" || fail "images.dll not loaded in xptaskbar's process: $(cat "$out")"
# A group of one button is asked for nothing; the demo's others are.
asked=$(grep -c '^group [0-9]* image=[0-9]' "$out")
[ "$asked" -ge 3 ] || fail "expected the demo's groups, got: $(cat "$out")"
bad=$(grep '^group [0-9]* image=[0-9]' "$out" | grep -v ' replies=1 shows=1 ')
[ -z "$bad" ] || fail "a group without one reply showing its image:
$bad"
grep -q '^earlier replies=[1-9][0-9]* live=0$' "$out" || fail "icons of earlier queries still alive: $(grep earlier "$out")"
grep -qx "stopped 1" "$out" || fail "StopHook failed: $(cat "$out")"
grep -qx "after live=0" "$out" || fail "icons left in xptaskbar after StopHook: $(grep after "$out")"
grep -qx "after replies=0" "$out" || fail "queries still answered after StopHook: $(grep after "$out")"
echo "PASS icons"
