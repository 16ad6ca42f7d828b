#!/usr/bin/env bash
# Builds every target except the workbook helper with AddressSanitizer and
# UndefinedBehaviorSanitizer into build-asan/ and runs all tests there. Not part of CI.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cmake -S "$top" -B "$top/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPEMZ_SANITIZE=address,undefined >/dev/null
cmake --build "$top/build-asan" -j "$(nproc)"
cd "$top/build-asan"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)"
