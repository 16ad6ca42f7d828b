#!/usr/bin/env bash
# Installs, builds and runs every test through ctest.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
# The tests read written documents back with a word processor and workbooks with unzip.
test_packages=(libreoffice-writer-nogui unzip)
"$top/scripts/install-deps.sh" "${test_packages[@]}"
"$top/scripts/build.sh"
cd "$top/build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)"
