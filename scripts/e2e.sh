#!/usr/bin/env bash
# End-to-end scenarios on the real Windows binaries under Wine and Xvfb.
#   scripts/e2e.sh [scenario ...]     (default: every tests/e2e/*.sh but lib.sh)
#   scripts/e2e.sh bench/snapshot.sh  (a benchmark on the real binaries, same set-up)
# Each scenario runs in a fresh copy of a prepared XP prefix with xptaskbar already up, prints
# "PASS name" or "FAIL name: why", and the run ends with "N passed, N failed".
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

if [ -z "${E2E_NO_BUILD:-}" ]; then
  scripts/deps.sh || exit 1
  scripts/build.sh win32 >build/e2e-build.log 2>&1 || { cat build/e2e-build.log; echo "0 passed, 1 failed"; exit 1; }
fi

export BIN="$root/build/win32/bin"
export E2E_OUT="$root/build/e2e"
mkdir -p "$E2E_OUT"
export WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# Wine reads command lines and file names by the locale: UTF-8, so titles and folders in any script
# arrive as they are.
export LC_ALL=C.UTF-8
template="$root/build/e2e-prefix"

. "$root/tests/e2e/lib.sh"

# One X display of our own.
display=90
while [ -e /tmp/.X11-unix/X$display ] || [ -e /tmp/.X$display-lock ]; do display=$((display + 1)); done
export DISPLAY=:$display
Xvfb "$DISPLAY" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
cleanup() {
  [ -n "${WINEPREFIX:-}" ] && wineserver -k >/dev/null 2>&1
  kill "$xvfb_pid" 2>/dev/null
  wait "$xvfb_pid" 2>/dev/null
}
trap cleanup EXIT
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

# A prepared prefix: Windows XP, unmanaged windows (no 2 s stall per SW_HIDE without a WM).
# The marker holds the preparation's version: a template made by an older one is made again.
prefix_version=3
if [ "$(cat "$template/.ordavia-ready" 2>/dev/null)" != "$prefix_version" ]; then
  rm -rf "$template"
  export WINEPREFIX="$template"
  wineboot -i >/dev/null 2>&1
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
  wine winecfg -v winxp >/dev/null 2>&1
  # Chinese letters: Wine links Tahoma, the UI font, to SimSun for them. Tahoma itself is not in
  # the prefix, so its link stands in for it; naming the installed WenQuanYi Micro Hei "SimSun"
  # gives all UI text, bold included, Latin, Cyrillic, Greek and CJK letters from one font.
  wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v SimSun /d "WenQuanYi Micro Hei" /f >/dev/null 2>&1
  # Past Ordavia's first run: scenarios not about it start without its question.
  wine reg add 'HKCU\Software\Velmora\Ordavia\Default' /f >/dev/null 2>&1
  wineserver -w
  cp /usr/share/wine/fonts/marlett.ttf "$template/drive_c/windows/Fonts/" 2>/dev/null
  echo "$prefix_version" >"$template/.ordavia-ready"
fi

if [ $# -eq 0 ]; then
  set -- $(ls tests/e2e/*.sh | xargs -n1 basename | sed 's/\.sh$//' | grep -v '^lib$')
fi

passed=0
failed=0
for arg in "$@"; do
  # A bare name is a scenario of tests/e2e; a path (bench/...) is run the same way.
  case $arg in
    */*) script=$arg; name=$(basename "$arg" .sh) ;;
    *) script=tests/e2e/$arg.sh; name=$arg ;;
  esac
  export WINEPREFIX="$E2E_OUT/prefix-$name"
  rm -rf "$WINEPREFIX"
  cp -a "$template" "$WINEPREFIX"
  export E2E_TMP="$E2E_OUT/tmp-$name"
  rm -rf "$E2E_TMP"; mkdir -p "$E2E_TMP"
  if xpt_start; then
    out=$(timeout 300 bash "$script" 2>"$E2E_TMP/stderr.txt")
  else
    out="FAIL $name: xptaskbar did not come up"
  fi
  [ -n "$out" ] && echo "$out"
  if echo "$out" | grep -q "^PASS $name\$" && ! echo "$out" | grep -q '^FAIL'; then
    passed=$((passed + 1))
  else
    echo "$out" | grep -q '^FAIL' || echo "FAIL $name: no verdict (see $E2E_TMP)"
    failed=$((failed + 1))
  fi
  wineserver -k >/dev/null 2>&1
  wineserver -w >/dev/null 2>&1
  rm -rf "$WINEPREFIX"
done
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
