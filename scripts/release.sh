#!/usr/bin/env bash
# Makes the release files from the Windows build, stripped, under build/release (or $RELEASE_OUT):
#   Ordavia-VERSION.zip        the program, both libraries, the help folder and a read-me
#   Ordavia-VERSION-setup.exe  the installer (NSIS)
# VERSION is the first line of the VERSION file, which also gives the program's version resource.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

scripts/deps.sh
version=$(head -n 1 VERSION | tr -d '[:space:]')
case $version in
  [0-9]*.[0-9]*.[0-9]*) ;;
  *) echo "release: VERSION holds '$version', not a version like 1.2.3" >&2; exit 1 ;;
esac
case $version in *[!0-9.]*) echo "release: VERSION holds '$version', not a version like 1.2.3" >&2; exit 1 ;; esac
mkdir -p build
if [ -z "${RELEASE_NO_BUILD:-}" ]; then
  scripts/build.sh win32 >build/release-build.log 2>&1 || { tail -n 40 build/release-build.log; exit 1; }
fi

bin=build/win32/bin
out=${RELEASE_OUT:-$root/build/release}
name=Ordavia-$version
stage=$out/$name
rm -rf "$stage" "$out/$name.zip" "$out/$name-setup.exe"
mkdir -p "$stage"
cp "$bin/Ordex.exe" "$bin/KIV_Hook_.dll" "$bin/images.dll" "$stage/"
i686-w64-mingw32-strip --strip-all "$stage/Ordex.exe" "$stage/KIV_Hook_.dll" "$stage/images.dll"
# The help folder is built beside the program when the tree has one.
if [ -d "$bin/help" ]; then
  cp -r "$bin/help" "$stage/"
fi
# Windows line ends, for Notepad.
sed -e "s/@VERSION@/$version/g" -e 's/$/\r/' installer/README.txt >"$stage/README.txt"

(cd "$out" && zip -q -r -X "$name.zip" "$name")
makensis -V2 -DVERSION="$version" -DFILES="$stage" -DICON="$root/src/dragdrop/pictures/Ordex.ico" \
  -DOUTFILE="$out/$name-setup.exe" installer/Ordavia.nsi
echo "$out/$name.zip"
echo "$out/$name-setup.exe"
