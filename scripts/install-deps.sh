#!/usr/bin/env bash
# Installs the Debian 12 packages the build and the program need, and any packages named as
# arguments (the test command adds what only the tests use); through sudo when not run as root.
set -euo pipefail
packages=(
  cmake ninja-build g++ pkg-config clang-format
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-translations-l10n
  libsqlcipher-dev sqlcipher libsodium-dev libfreexl-dev libxlsxwriter-dev zlib1g-dev
  libgtest-dev libgmock-dev
  fonts-wqy-microhei xvfb xauth imagemagick python3-xlwt
  "$@"
)
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  # sudo drops the caller's environment: the setting goes in through env.
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi
