#!/usr/bin/env bash
# Installs what is missing, builds, and then runs the program or the tests.
#   tools/dev.sh run     build and start Brainlark
#   tools/dev.sh test    build and run every test: the unit tests also under
#                        AddressSanitizer and UBSan (./build-asan), the file
#                        readers' fuzzers (./build-fuzz, clang), then all
#                        tests of the normal build
# A second run reuses the build in ./build.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:-run}
build=${BRAINLARK_BUILD_DIR:-build}

packages=(
  # build
  cmake g++ ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6sql6-sqlite libgl-dev libvulkan-dev
  libsndfile1-dev libfluidsynth-dev libespeak-ng-dev libxrandr-dev libx11-dev libpulse-dev
  # run
  fonts-liberation timgm6mb-soundfont espeak-ng-data libqt6svg6 qt6-qpa-plugins
  # tests: a private desktop session (X with mode switching, window manager, sound)
  xserver-xorg-core xserver-xorg-video-dummy openbox pulseaudio pulseaudio-utils
  xdotool x11-xserver-utils x11-utils imagemagick sox
  # tests: a Wayland desktop as GNOME's (mutter with XWayland) in that session
  mutter xwayland dbus libglib2.0-bin
)
# tests: the fuzzers are built with clang's libFuzzer
[ "$mode" = test ] && packages+=(clang libclang-rt-dev)
# The build fetches its emoji drawings with npm; a Node.js installed from
# elsewhere brings its own npm, which conflicts with Debian's package.
command -v npm >/dev/null || packages+=(npm)

installed=$(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null | awk '/install ok installed/ {print $1}' || true)
missing=()
for p in "${packages[@]}"; do
  grep -qx "$p" <<<"$installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q -o DPkg::Lock::Timeout=600 "${missing[@]}"
fi

case "$mode" in run|test) ;; *) echo "usage: tools/dev.sh run|test" >&2; exit 2 ;; esac

# configure DIR ARGS...: configures DIR with Ninja once. A folder that an
# older version of this script set up for make is set up again for Ninja
# (CMake cannot change the generator of a configured folder).
configure() {
  local dir=$1
  shift
  if [ -f "$dir/CMakeCache.txt" ] && ! grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$' "$dir/CMakeCache.txt"; then
    echo "Setting up $dir again for Ninja"
    rm -rf "$dir/CMakeCache.txt" "$dir/CMakeFiles"
  fi
  [ -f "$dir/CMakeCache.txt" ] || cmake -S . -B "$dir" -G Ninja "$@"
}

configure "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j"$(nproc)"
[ "$mode" = run ] && exec "$build/bin/brainlark"

# The unit tests under AddressSanitizer and UBSan, reading the data folders
# of the normal build: optimised lightly and with little debug information,
# which keeps the second build short and its stack traces readable.
configure "$build-asan" -DBRAINLARK_SANITIZE=ON -DBRAINLARK_ASSETS_DIR="$(cd "$build" && pwd)/bin" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG"
cmake --build "$build-asan" -j"$(nproc)"
configure "$build-fuzz" -DBRAINLARK_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build-fuzz" -j"$(nproc)"

(cd "$build-asan" && ctest --output-on-failure -j"$(nproc)" -LE e2e)
(cd "$build-fuzz" && ctest --output-on-failure -j"$(nproc)")
cd "$build" && exec ctest --output-on-failure -j"$(nproc)"
