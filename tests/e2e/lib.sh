# Shared helpers of the e2e scenarios (sourced). The harness sets DISPLAY, WINEPREFIX, BIN,
# E2E_OUT and E2E_TMP, and starts xptaskbar with XPT_DEFAULT_ARGS before each scenario.

XPT_DEFAULT_ARGS=(--window Alpha --group "Notepad:a.txt,b.txt" --window Beta)

# Starts xptaskbar with the given options (default: a few demo windows) and waits until it is
# ready. Sets TOOLBAR, XPT_PID and, per demo window, WIN_<title with non-alphanumerics as _>.
xpt_start() {
  local args=("$@")
  [ ${#args[@]} -eq 0 ] && args=("${XPT_DEFAULT_ARGS[@]}")
  : >"$E2E_TMP/xpt.out"
  wine "$BIN/xptaskbar.exe" "${args[@]}" >"$E2E_TMP/xpt.out" 2>/dev/null &
  XPT_PID=$!
  export XPT_PID
  local i
  for i in $(seq 300); do
    if grep -q '^ready toolbar=' "$E2E_TMP/xpt.out"; then
      TOOLBAR=$(sed -n 's/^ready toolbar=\([0-9]*\).*/\1/p' "$E2E_TMP/xpt.out")
      export TOOLBAR
      local line handle title
      while read -r line; do
        handle=$(echo "$line" | cut -d' ' -f2)
        title=$(echo "$line" | cut -d' ' -f3-)
        export "WIN_$(echo "$title" | tr -c 'A-Za-z0-9\n' '_')=$handle"
      done < <(grep '^window ' "$E2E_TMP/xpt.out")
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# Ends every program of the scenario's prefix and starts xptaskbar again with new options.
xpt_restart() {
  wineserver -k >/dev/null 2>&1
  wineserver -w >/dev/null 2>&1
  xpt_start "$@"
}

# Runs a Windows console tool from BIN and prints its output with line ends made plain.
win_run() {
  local exe=$1; shift
  wine "$BIN/$exe" "$@" 2>/dev/null | tr -d '\r'
}

# The groups' texts in taskbar order, as tbdump reads them, joined by commas.
order() { win_run tbdump.exe | grep '^group ' | sed 's/.* text=//' | tr '\n' ',' | sed 's/,$//'; }
# The middle of group N's button as tbdump reads it.
middle() {
  win_run tbdump.exe | sed -n "s/^group $1 .* rect=\([-0-9]*\),\([-0-9]*\),\([-0-9]*\),\([-0-9]*\) .*/\1 \2 \3 \4/p" |
    { read -r l t r b; echo $(((l + r - 5) / 2)) $(((t + b - 5) / 2)); }
}

# ImageMagick's own convert (the image's 'convert' may be a stand-in).
im=$(command -v convert-im6.q16 || command -v convert)
# Pixels of the drop balloon's bubble colour on the screen now; the screenshot is kept as NAME.
bubble_pixels() {
  shot "$1"
  "$im" "$E2E_OUT/$1.png" -format %c histogram:info:- | sed -n 's/^ *\([0-9]*\):.*(222,222,239).*/\1/p' | head -1
}

# Keeps a screenshot of the whole screen as E2E_OUT/<name>.png.
shot() {
  import -display "$DISPLAY" -window root "$E2E_OUT/$1.png" 2>/dev/null
}

# Polls a command until it succeeds, up to N tenths of a second.
wait_for() {
  local tenths=$1; shift
  local i
  for i in $(seq "$tenths"); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# Starts trayhost, the notification area Wine lacks, and waits until it is up: sets tray_log (its
# output, where a registered icon shows as "tip=..."), tray (its window) and tray_x, tray_y (the
# first icon's corner).
tray_start() {
  tray_log=$E2E_TMP/tray.txt
  wine "$BIN/trayhost.exe" >"$tray_log" 2>/dev/null &
  wait_for 100 grep -q '^ready tray=' "$tray_log" || return 1
  tray=$(sed -n 's/^ready tray=\([0-9]*\) .*/\1/p' "$tray_log")
  tray_x=$(sed -n 's/^ready .* x=\([0-9]*\) .*/\1/p' "$tray_log")
  tray_y=$(sed -n 's/^ready .* y=\([0-9]*\).*/\1/p' "$tray_log")
}
