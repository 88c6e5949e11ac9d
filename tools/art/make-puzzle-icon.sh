#!/usr/bin/env bash
# Makes the puzzle window's 32 x 32 icon in 16 colours from the puzzle
# picture: the picture cut into 2 x 2 tiles with the bottom-right one left
# out. Needs rsvg-convert and ImageMagick; the output is committed.
set -euo pipefail
dir=$(dirname "$0")/../../resources/forms/picpuzzle
out=${1:-$dir/icon.png}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
rsvg-convert -w 32 -h 32 "$dir/picture.svg" -o "$tmp/picture.png"
convert "$tmp/picture.png" \
  -fill '#d4d0c8' -draw 'rectangle 0,15 31,16' -draw 'rectangle 15,0 16,31' \
  -fill '#fff8c0' -draw 'rectangle 17,17 31,31' \
  -dither None -colors 16 "PNG8:$out"
