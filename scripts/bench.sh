#!/usr/bin/env bash
# One table of Ordavia's performance figures, each beside its floor measured in the same run
# (absolute times drift on shared machines; the ratios are what to read).
#   scripts/bench.sh                      builds what it needs, runs everything (a few minutes)
#   BENCH_IDLE_SECONDS=10 scripts/bench.sh   a shorter idle window for the CPU figure
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

scripts/deps.sh || exit 1
scripts/build.sh native >build/bench-build.log 2>&1 && scripts/build.sh win32 >>build/bench-build.log 2>&1 ||
  { tail -30 build/bench-build.log; exit 1; }

rows=build/e2e/bench-rows.txt
rm -f "$rows"
E2E_NO_BUILD=1 scripts/e2e.sh bench/table-snapshot.sh bench/table-drag.sh bench/table-footprint.sh \
  >build/bench-wine.log 2>&1
grep -q '^3 passed, 0 failed' build/bench-wine.log || { cat build/bench-wine.log; exit 1; }

strip=$(command -v i686-w64-mingw32-strip || echo strip)
stripped_kb() {
  local tmp
  tmp=$(mktemp)
  "$strip" -o "$tmp" "$1" && echo $((($(stat -c %s "$tmp") + 1023) / 1024))
  rm -f "$tmp"
}

line() { printf '%-78s %12s %12s %10s  %s\n' "$@"; }
line "Figure" "Measured" "Floor" "Ratio" "Goal"
line "------" "--------" "-----" "-----" "----"
while IFS='|' read -r name measured floor ratio goal; do
  line "$name" "$measured" "$floor" "$ratio" "$goal"
done <"$rows"
line "Ordex.exe stripped (KB)" "$(stripped_kb build/win32/bin/Ordex.exe)" "" "" "<= 600"
line "KIV_Hook_.dll stripped (KB)" "$(stripped_kb build/win32/bin/KIV_Hook_.dll)" "" "" "<= 64"
echo
echo "Check list (native, Google Benchmark on the recording canvas):"
if [ -x build/native/bench/checklist_bench ]; then
  build/native/bench/checklist_bench 2>/dev/null | sed -n '/^Benchmark/,$p'
else
  echo "  not built: Google Benchmark is not installed"
fi
