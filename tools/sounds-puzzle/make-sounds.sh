#!/usr/bin/env bash
# Builds the sound generator and writes Move.wav, Shuffle.wav and
# Applause.wav into resources/sounds. The output is committed.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$here/../../resources/sounds}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
g++ -std=c++20 -O2 -Wall -Wextra -o "$tmp/makesounds" "$here/makesounds.cpp"
mkdir -p "$out"
"$tmp/makesounds" "$out"
