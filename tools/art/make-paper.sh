#!/usr/bin/env bash
# Makes the 600 x 500 paper texture that the memory game and the picture
# puzzle share as their window background. Needs ImageMagick; the output is
# committed.
set -euo pipefail
out=${1:-$(dirname "$0")/../../resources/forms/common/paper.jpg}
convert -size 600x500 xc:'#f3e9d2' \( -size 600x500 xc:gray50 -seed 7 +noise Random -blur 0x1 -colorspace Gray -level 35%,65% \) \
  -compose SoftLight -composite -type TrueColor -quality 90 "$out"
