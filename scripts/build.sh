#!/usr/bin/env bash
# Configures and builds everything into build/ (the program folder is build/bin).
# PEMZ_WARNINGS_AS_ERRORS=ON makes a compiler warning fail the build, as CI does.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPEMZ_WARNINGS_AS_ERRORS="${PEMZ_WARNINGS_AS_ERRORS:-OFF}" >/dev/null
cmake --build "$top/build" -j "$(nproc)"
