#!/usr/bin/env bash
# Installs every Debian package tova needs to build, test and run. Safe to run again.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  clang libclang-rt-14-dev
  libsdl2-dev
  libfreetype-dev libfontconfig-dev fonts-ipafont fonts-ipafont-gothic fonts-ipafont-mincho fonts-noto-cjk
  libjpeg62-turbo-dev libpng-dev
  libvorbis-dev libogg-dev
  libavformat-dev libavcodec-dev libavutil-dev libswscale-dev libswresample-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libxtst-dev
  xvfb xauth
  parallel                 # the cut-exploration test runs its units with GNU Parallel
  espeak-ng sox            # scripts/make-release-game.py: speech and synthetic sounds
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq || true
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
