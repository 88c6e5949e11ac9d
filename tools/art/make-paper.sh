#!/usr/bin/env bash
# Makes the 600 x 500 paper texture that the memory game and the picture
# puzzle share as their window background: light grey paper brightening to
# white towards the right. Needs ImageMagick; the output is committed.
set -euo pipefail
out=${1:-$(dirname "$0")/../../resources/forms/common/paper.jpg}
convert -size 500x600 gradient:'#d4d4d4'-white -rotate -90 \
  \( -size 600x500 xc:gray50 -seed 7 +noise Random -blur 0x1 -colorspace Gray -level 44%,56% \) \
  -compose SoftLight -composite -type TrueColor -quality 90 "$out"
