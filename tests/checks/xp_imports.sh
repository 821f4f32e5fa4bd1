#!/usr/bin/env bash
# Fails on any import of a shipped PE that Windows XP SP2 does not export.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bin="$here/../../build/win32/bin"
allowed="$here/xp-sp2-exports.txt"
status=0
for pe in Ordex.exe KIV_Hook_.dll images.dll; do
  if [ ! -f "$bin/$pe" ]; then
    echo "xp_imports: $pe not built yet, skipped" >&2
    continue
  fi
  bad=$(i686-w64-mingw32-objdump -p "$bin/$pe" | awk -f "$here/imports.awk" | sort -u \
        | grep -vxF -f <(grep -v '^#' "$allowed"))
  if [ -n "$bad" ]; then
    echo "xp_imports: $pe imports what XP SP2 lacks:" >&2
    echo "$bad" | sed 's/^/  /' >&2
    status=1
  fi
done
exit $status
