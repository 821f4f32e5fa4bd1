#!/usr/bin/env bash
# Builds both trees: build/native (tests) and build/win32 (the shipped binaries and test tools).
# "asan": the unit tests alone under AddressSanitizer and UndefinedBehaviorSanitizer (build/asan).
# "fuzz": the libFuzzer targets, built with clang (build/fuzz).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}
what=${1:-all}
if [ "$what" = all ] || [ "$what" = native ]; then
  cmake -S . -B build/native -DCMAKE_BUILD_TYPE=Debug >/dev/null
  cmake --build build/native -j"$jobs"
fi
if [ "$what" = asan ]; then
  # -O1 keeps the build and the run short; the tests alone are built.
  san="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
  cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS="-O1 -g $san" \
    -DCMAKE_EXE_LINKER_FLAGS="$san" >/dev/null
  cmake --build build/asan -j"$jobs" --target ordavia_unit_tests
fi
if [ "$what" = fuzz ]; then
  # Every library is built with coverage for the fuzzer and the same sanitizers.
  san="-fsanitize=address,undefined -fno-sanitize-recover=all"
  cmake -S . -B build/fuzz -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=None \
    -DCMAKE_CXX_FLAGS="-O1 -g -fsanitize=fuzzer-no-link $san" -DCMAKE_EXE_LINKER_FLAGS="$san" \
    -DORDAVIA_FUZZ=ON >/dev/null
  cmake --build build/fuzz -j"$jobs" --target ordavia_fuzz_targets
fi
if [ "$what" = all ] || [ "$what" = win32 ]; then
  cmake -S . -B build/win32 -DCMAKE_TOOLCHAIN_FILE=cmake/i686-w64-mingw32.cmake -DCMAKE_BUILD_TYPE=MinSizeRel >/dev/null
  cmake --build build/win32 -j"$jobs"
fi
