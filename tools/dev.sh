#!/usr/bin/env bash
# Installs what is missing, builds, and then runs the program or the tests.
#   tools/dev.sh run     build and start Brainlark
#   tools/dev.sh test    build and run every test
# A second run reuses the build in ./build.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:-run}
build=${BRAINLARK_BUILD_DIR:-build}

packages=(
  # build
  cmake g++ make pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-multimedia-dev libqt6sql6-sqlite libgl-dev libvulkan-dev
  libsndfile1-dev libfluidsynth-dev libespeak-ng-dev libxrandr-dev libx11-dev libpulse-dev
  # run
  fonts-liberation timgm6mb-soundfont espeak-ng-data libqt6svg6 qt6-qpa-plugins
  # tests: a private desktop session (X with mode switching, window manager, sound)
  xserver-xorg-core xserver-xorg-video-dummy openbox pulseaudio pulseaudio-utils
  xdotool x11-xserver-utils x11-utils imagemagick sox
)
# The build fetches its emoji drawings with npm; a Node.js installed from
# elsewhere brings its own npm, which conflicts with Debian's package.
command -v npm >/dev/null || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q -o DPkg::Lock::Timeout=600 "${missing[@]}"
fi

[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j"$(nproc)"

case "$mode" in
  run)  exec "$build/bin/brainlark" ;;
  test) cd "$build" && exec ctest --output-on-failure -j"$(nproc)" ;;
  *)    echo "usage: tools/dev.sh run|test" >&2; exit 2 ;;
esac
