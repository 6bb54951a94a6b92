#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need (and those named as arguments), only
# when some are missing.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config ccache
  libicu-dev zlib1g-dev libpng-dev libjpeg-dev
  libfreetype-dev libharfbuzz-dev libfontconfig-dev
  libx11-dev libxext-dev libxrender-dev libxrandr-dev
  fonts-wine fonts-dejavu-core fonts-droid-fallback fonts-freefont-ttf fonts-nanum
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xdotool x11-utils x11-apps xcompmgr openbox
  imagemagick  # the peer tool of bench/paint/compare_primitives.sh
  desktop-file-utils man-db groff-base bash-completion dpkg-dev  # install and package tests
)
packages+=("$@")  # what one target needs beyond these (make fuzz: clang)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
