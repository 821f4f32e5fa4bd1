#!/usr/bin/env bash
# Every C++ source in the tree is as .clang-format lays it out; a difference fails the run.
set -uo pipefail
cd "$(dirname "$0")/../.."
mapfile -t files < <(git ls-files 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'tools/*.cpp' 'tools/*.h' \
  'bench/*.cpp' 'bench/*.h' 2>/dev/null)
[ ${#files[@]} -gt 0 ] || { echo "format: no sources found"; exit 1; }
bad=$(clang-format --dry-run "${files[@]}" 2>&1 | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: warning: code should be clang-formatted.*/\1/p' | sort -u)
if [ -n "$bad" ]; then
  echo "format: run clang-format -i on:"
  echo "$bad" | sed 's/^/  /'
  exit 1
fi
