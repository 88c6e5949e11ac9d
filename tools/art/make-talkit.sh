#!/usr/bin/env bash
# Renders the talking reader's pictures from the drawings in
# resources/art/talkit into resources/forms/talkit: the 291 x 400 greyscale
# background and the window icon at 32 x 32 and 16 x 16 in 16 colours. The
# outputs are committed, since they are compiled into the program. Needs a
# built makeart (cmake --build build --target makeart) and ImageMagick.
#   tools/art/make-talkit.sh [MAKEART]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
makeart=${1:-$root/build/tools/makeart}
art=$root/resources/art/talkit
out=$root/resources/forms/talkit
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$makeart" render "$art/background.svg" "$work/background.png" 291x400
convert "$work/background.png" -background white -flatten -colorspace Gray -type Grayscale \
  -quality 92 "$out/background.jpg"
for size in 32 16; do
  "$makeart" render "$art/icon.svg" "$work/icon$size.png" ${size}x${size}
  convert "$work/icon$size.png" -dither None -colors 15 "PNG8:$out/icon$size.png"
done
