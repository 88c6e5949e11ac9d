#!/usr/bin/env bash
# Renders the main window's pictures (background, category buttons and their
# highlighted twins, window icon) from the drawings in resources/art into
# resources/forms/mainform. The outputs are committed, since they are
# compiled into the program. Needs a built makeart (cmake --build build
# --target makeart) and the URW Gothic font (fonts-urw-base35).
#   tools/art/make-mainform.sh [MAKEART]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
makeart=${1:-$root/build/tools/makeart}
art=$root/resources/art
out=$root/resources/forms/mainform

"$makeart" render "$art/mainform/background.svg" "$out/background.jpg" 800x600
# Each button is drawn over the part of the background it covers.
y=192
for category in fruits vegetables flowers; do
  "$makeart" render "$art/mainform/$category.svg" "$out/$category.jpg" 186x39 "$out/background.jpg" 8 $y
  "$makeart" render "$art/mainform/${category}_over.svg" "$out/${category}_over.jpg" 186x39 "$out/background.jpg" 8 $y
  y=$((y + 88))
done
"$makeart" render "$art/icon.svg" "$out/icon.png" 16x16
