#!/usr/bin/env bash
# Installs what a fresh Debian machine lacks for both builds and the Wine suite.
# As root it installs; otherwise it prints the one command to run and fails.
set -euo pipefail

need_pkgs=()
have() { command -v "$1" >/dev/null 2>&1; }

have i686-w64-mingw32-g++-win32 || need_pkgs+=(g++-mingw-w64-i686 binutils-mingw-w64-i686)
have cmake || need_pkgs+=(cmake)
have g++ || need_pkgs+=(g++)
have clang-format || need_pkgs+=(clang-format)
# The fuzz targets: Debian's clang and its runtime, which carries libFuzzer and the sanitizers.
have clang++ || need_pkgs+=(clang)
ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1 || need_pkgs+=(libclang-rt-14-dev)
[ -f /usr/include/gtest/gtest.h ] || need_pkgs+=(libgtest-dev)
[ -f /usr/include/benchmark/benchmark.h ] || need_pkgs+=(libbenchmark-dev)
have Xvfb || need_pkgs+=(xvfb)
# Marlett draws the caption buttons; without it Wine shows letters there.
[ -f /usr/share/wine/fonts/marlett.ttf ] || need_pkgs+=(fonts-wine)
# Chinese letters for the Unicode titles of the suite's screenshots; Wine finds it through fontconfig.
dpkg -s fonts-wqy-microhei >/dev/null 2>&1 || need_pkgs+=(fonts-wqy-microhei)
have xdotool || need_pkgs+=(xdotool)
# The release: its zip and its installer (scripts/release.sh, e2e install).
have zip || need_pkgs+=(zip)
have makensis || need_pkgs+=(nsis)
# xev watches a window's map and unmap (the alternate moving method hides and re-shows windows).
have xev || need_pkgs+=(x11-utils)
# The image's own 'convert' may be a stand-in; the real one comes with imagemagick.
dpkg -s imagemagick >/dev/null 2>&1 || need_pkgs+=(imagemagick)
need_wine=0
if ! have wine || ! dpkg -s wine32:i386 >/dev/null 2>&1; then
  need_wine=1
  need_pkgs+=(wine wine32:i386)
fi

if [ ${#need_pkgs[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" != 0 ]; then
  echo "missing packages; run as root:" >&2
  echo "  dpkg --add-architecture i386 && apt-get update && apt-get install -y ${need_pkgs[*]}" >&2
  exit 1
fi

if [ $need_wine = 1 ] && ! dpkg --print-foreign-architectures | grep -qx i386; then
  dpkg --add-architecture i386
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${need_pkgs[@]}" >/dev/null
