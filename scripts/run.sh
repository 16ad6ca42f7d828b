#!/usr/bin/env bash
# Installs, builds, prepares the program folder (pemz.con, upload/, registration) and starts hostdemo.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
"$top/scripts/build.sh"
bin="$top/build/bin"
"$bin/pemz-setup" --database "$bin/pemz.con" --upload "$bin/upload" --register "$bin/libdudavuzAvur1.so"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x800x24" "$bin/hostdemo"
fi
exec "$bin/hostdemo"
