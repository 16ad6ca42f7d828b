#!/usr/bin/env bash
# Installs, builds, installs the program folder outside build/ and starts hostdemo there.
# The program folder is ${PEMZ_HOME:-~/.local/share/pemz}: hostdemo, the control library, its
# workbook helper and pemz-setup are replaced on every run; pemz.con and upload/ stay.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
"$top/scripts/build.sh"
bin="$top/build/bin"
home=${PEMZ_HOME:-$HOME/.local/share/pemz}
[ -d "$home" ] || mkdir -p -m 0755 "$home"

# Each file is copied beside its old copy and renamed over it, so a running program keeps its own.
put() {
  local name
  name=$(basename "$1")
  install -m 0755 "$1" "$home/.$name.new"
  mv -f "$home/.$name.new" "$home/$name"
}
for program in hostdemo libdudavuzAvur1.so pemz-setup; do
  put "$bin/$program"
done
if [ -e "$bin/pemz-workbook-reader" ]; then
  put "$bin/pemz-workbook-reader"
fi

"$home/pemz-setup" --database "$home/pemz.con" --upload "$home/upload" --register "$home/libdudavuzAvur1.so"
echo "program folder: $home"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  # No desktop: a virtual display, whose cookie lies in the program folder (readable by this user
  # only) so that its screen can be looked at (README, "First steps").
  [ -e "$home/Xauthority" ] || install -m 0600 /dev/null "$home/Xauthority"
  exec xvfb-run -a -f "$home/Xauthority" -s "-screen 0 1280x800x24" \
    sh -c 'echo "hostdemo runs on the virtual display $DISPLAY; Ctrl+C stops it"; exec "$0"' \
    "$home/hostdemo"
fi
exec "$home/hostdemo"
