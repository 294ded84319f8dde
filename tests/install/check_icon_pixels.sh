#!/usr/bin/env bash
# The window icon's pixels compiled into the X11 programs (common/platform/fltk_x11/
# icon_pixels.inc) are what scripts/render-icon-pixels renders from the drawings in data/ today.
#   check_icon_pixels.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
committed=$source_dir/common/platform/fltk_x11/icon_pixels.inc
fresh=$(mktemp)
trap 'rm -f "$fresh"' EXIT
"$source_dir/scripts/render-icon-pixels" "$fresh"
if ! cmp -s "$committed" "$fresh"; then
  echo "FAIL: $committed is not what data/icon.svg and data/icon-16.svg render to now;" \
    "run scripts/render-icon-pixels. First differences:"
  diff "$committed" "$fresh" | head -n 6
  exit 1
fi
echo "icon pixels OK: $(basename "$committed") matches the drawings"
