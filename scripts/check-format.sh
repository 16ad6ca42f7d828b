#!/usr/bin/env bash
# Fails when a C++ file of the repository does not match .clang-format (clang-format 14). Reformat
# every file with:  git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format -i
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
