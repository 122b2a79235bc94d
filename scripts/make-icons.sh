#!/usr/bin/env bash
# Re-makes the committed icons in resources/icons/ from the pixel art in the two XPM files,
# after a change to them: the desktop's PNGs, the art enlarged by whole factors (48 from the
# 16, the others from the 32) so that every pixel stays a sharp square, with ImageMagick, and
# the Windows icon of the 32 and the 16 with icotool (Debian imagemagick and icoutils). The
# platform tests check the files against the art the program draws itself.
# Usage: scripts/make-icons.sh
set -euo pipefail
# shellcheck source=require.sh
source "$(dirname "$0")/require.sh"
require_commands convert icotool
resources=$(cd "$(dirname "$0")/../resources" && pwd)
for size_and_art in 16:16 32:32 48:16 64:32 128:32 256:32; do
  size=${size_and_art%:*}
  art=${size_and_art#*:}
  convert "$resources/quilbo-$art.xpm" -filter point -resize "${size}x$size" -strip \
    "PNG8:$resources/icons/quilbo-$size.png"
done
icotool --create --output="$resources/icons/quilbo.ico" \
  "$resources/icons/quilbo-32.png" "$resources/icons/quilbo-16.png"
