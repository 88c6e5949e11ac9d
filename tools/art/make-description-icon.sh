#!/usr/bin/env bash
# Makes the 16 x 16 header icon of the main window's description panel from
# its SVG drawing. Needs rsvg-convert and ImageMagick; the output is committed.
set -euo pipefail
here=$(dirname "$0")
out=${1:-$here/../../resources/forms/mainform/description.ico}
tmp=$(mktemp --suffix=.png)
trap 'rm -f "$tmp"' EXIT
rsvg-convert -w 16 -h 16 "$here/description-icon.svg" -o "$tmp"
convert "$tmp" -define icon:auto-resize=16 "$out"
