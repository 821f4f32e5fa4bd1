#!/usr/bin/env bash
# Runs Ordavia on Linux: the XP-style demo taskbar and Ordex.exe under Wine.
# Uses $DISPLAY when there is one; otherwise a virtual display, and prints a screenshot path.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/deps.sh || exit 1
scripts/build.sh win32 >build/run-build.log 2>&1 || { tail -n 40 build/run-build.log; exit 1; }

export WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPREFIX="$root/build/demo-prefix"
# Titles in any script reach Wine as they are.
export LC_ALL=C.UTF-8
bin="$root/build/win32/bin"

own_x=""
if [ -z "${DISPLAY:-}" ]; then
  display=80
  while [ -e /tmp/.X11-unix/X$display ] || [ -e /tmp/.X$display-lock ]; do display=$((display + 1)); done
  export DISPLAY=:$display
  Xvfb "$DISPLAY" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  own_x=$!
  for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
fi

# Prepared as the e2e suite prepares its prefix (see scripts/e2e.sh), with the same version mark.
prefix_version=2
if [ "$(cat "$WINEPREFIX/.ordavia-ready" 2>/dev/null)" != "$prefix_version" ]; then
  rm -rf "$WINEPREFIX"
  wineboot -i >/dev/null 2>&1
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
  wine winecfg -v winxp >/dev/null 2>&1
  wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v SimSun /d "WenQuanYi Micro Hei" /f >/dev/null 2>&1
  wineserver -w
  cp /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null
  echo "$prefix_version" >"$WINEPREFIX/.ordavia-ready"
fi

wine "$bin/xptaskbar.exe" --window "Inbox - Mail" --group "Notepad:notes.txt,todo.txt,ideas.txt" \
  --window "Calculator" --window "Заметки - Блокнот" --group "Paint:sketch.bmp,logo.bmp" --collapse Paint \
  --window "Command Prompt" \
  >"$root/build/demo-xptaskbar.out" 2>/dev/null &
for _ in $(seq 300); do grep -q '^ready' "$root/build/demo-xptaskbar.out" 2>/dev/null && break; sleep 0.1; done

# Wine gives tray icons to the first tray window; trayhost serves them over xptaskbar's clock.
wine "$bin/trayhost.exe" >"$root/build/demo-trayhost.out" 2>/dev/null &
for _ in $(seq 100); do grep -q '^ready' "$root/build/demo-trayhost.out" 2>/dev/null && break; sleep 0.1; done

if [ -f "$bin/Ordex.exe" ]; then
  wine "$bin/Ordex.exe" >/dev/null 2>&1 &
fi

if [ -n "$own_x" ]; then
  sleep 3
  mkdir -p build
  import -display "$DISPLAY" -window root "$root/build/demo.png" 2>/dev/null
  echo "no display: Ordavia ran on a virtual one; screenshot: $root/build/demo.png"
  wineserver -k
  kill "$own_x" 2>/dev/null
else
  echo "Ordavia is running on $DISPLAY; press Ctrl+C to end it."
  trap 'wineserver -k; exit 0' INT TERM
  wineserver -w
fi
