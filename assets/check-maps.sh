#!/usr/bin/env bash
# Checks the chest places shipped with every quest map, and draws a picture of each map with its
# chests for docs/screenshots.
#
#   assets/check-maps.sh            check every theme
#   assets/check-maps.sh island     check only the named themes
#
# For each theme it checks content/graphics/THEME.cor:
#   - exactly 20 lines "xxxx yyyy" (x in the first four characters, y in the last four, right-aligned
#     whole twips), each ending in CR LF, and the same as what maps/THEME.spots gives;
#   - every chest (465 x 375 twips) inside the 8655 x 5595 map: x in 0-8190, y in 0-5220;
#   - no two chests overlapping;
#   - every chest on ground the map marks as a place for chests and off everything it keeps clear
#     (maps/map.sh): at least MIN_GROUND of each chest's area, measured on a mask of the map.
# It prints the numbers it measured and exits non-zero when a check fails. The check pictures show
# the map picture with chest.gif at all 20 places, at twice the size the map has on a 96 dpi screen
# (256 colours, to keep them small).
set -euo pipefail

cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")"

MAPS_DIR=maps
GRAPHICS=../content/graphics
SCREENSHOTS=../docs/screenshots
THEMES=(island jungle undersea desert arctic castle space)
# shellcheck source=maps/map.sh
. "$MAPS_DIR/map.sh"

CANVAS_WIDTH=1154 CANVAS_HEIGHT=746 TWIPS_PER_PIXEL=7.5
CHEST_PIXELS=62x50        # 465 x 375 twips on the canvas
MIN_GROUND=0.98

for tool in rsvg-convert convert; do
  command -v "$tool" >/dev/null 2>&1 || { echo "check-maps.sh: '$tool' is missing" >&2; exit 1; }
done

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$SCREENSHOTS"

# Format, range and overlap checks of one coordinates file; prints "x y" per chest in twips, and
# one line "gap N" with the smallest distance in twips between two chests' edges.
check_cor_text() {
  local cor=$1
  LC_ALL=C awk '
    function fail(message) { printf "  %s line %d: %s\n", FILENAME, FNR, message > "/dev/stderr"; bad = 1 }
    {
      if (substr($0, length($0), 1) != "\r") fail("does not end in CR LF")
      line = $0; sub(/\r$/, "", line)
      if (line !~ /^[ 0-9][ 0-9][ 0-9][0-9] [ 0-9][ 0-9][ 0-9][0-9]$/) { fail("not \"xxxx yyyy\": \"" line "\""); next }
      x[NR] = substr(line, 1, 4) + 0; y[NR] = substr(line, length(line) - 3) + 0
      if (x[NR] > 8190 || y[NR] > 5220) fail("chest outside the map: " x[NR] " " y[NR])
    }
    END {
      if (NR != 20) { printf "  %s: %d lines, not 20\n", FILENAME, NR > "/dev/stderr"; bad = 1 }
      gap = 1e9
      for (i = 1; i <= NR; i++) for (j = i + 1; j <= NR; j++) {
        dx = (x[i] < x[j]) ? x[j] - x[i] - 465 : x[i] - x[j] - 465
        dy = (y[i] < y[j]) ? y[j] - y[i] - 375 : y[i] - y[j] - 375
        apart = (dx > dy) ? dx : dy
        if (apart < 0) { printf "  %s: chests %d and %d overlap\n", FILENAME, i, j > "/dev/stderr"; bad = 1 }
        if (apart < gap) gap = apart
      }
      for (i = 1; i <= NR; i++) print x[i], y[i]
      print "gap", gap
      exit bad
    }' "$cor"
}

check_theme() {
  local theme=$1
  local cor=$GRAPHICS/$theme.cor map=$GRAPHICS/$theme.jpg
  local failed=0
  for file in "$cor" "$map" "$GRAPHICS/chest.gif"; do
    [ -f "$file" ] || { echo "$theme: $file is missing" >&2; return 1; }
  done

  map_cor "$theme" "$WORK/$theme.cor"
  cmp -s "$cor" "$WORK/$theme.cor" || { echo "  $cor differs from what $MAPS_DIR/$theme.spots gives" >&2; failed=1; }

  local places
  places=$(check_cor_text "$cor") || failed=1
  local gap
  gap=$(awk '$1 == "gap" { print $2 }' <<<"$places")

  # how much of each chest stands on ground marked for chests
  map_svg "$theme" "$WORK/$theme-mask.svg" mask
  rsvg-convert --background-color black --width "$CANVAS_WIDTH" --height "$CANVAS_HEIGHT" \
    "$WORK/$theme-mask.svg" --output "$WORK/$theme-mask.png"
  local crops=() composites=() n=0 x y left top
  while read -r x y; do
    [ "$x" = gap ] && continue
    left=$(awk -v v="$x" -v s="$TWIPS_PER_PIXEL" 'BEGIN { printf "%d", v / s + 0.5 }')
    top=$(awk -v v="$y" -v s="$TWIPS_PER_PIXEL" 'BEGIN { printf "%d", v / s + 0.5 }')
    crops+=(\( mpr:mask -crop "$CHEST_PIXELS+$left+$top" +repage \))
    composites+=(mpr:chest -geometry "+$left+$top" -composite)
    n=$((n + 1))
  done <<<"$places"
  local grounds
  grounds=$(convert "$WORK/$theme-mask.png" -colorspace Gray -write mpr:mask +delete "${crops[@]}" \
    -format '%[fx:mean]\n' info:)
  local worst
  worst=$(awk -v min="$MIN_GROUND" '
    { if (NR == 1 || $1 < worst) worst = $1; if ($1 < min) printf "  chest %d: only %.3f of it on ground for chests\n", NR, $1 > "/dev/stderr" }
    END { printf "%.3f", worst }' <<<"$grounds")
  awk -v min="$MIN_GROUND" -v w="$worst" 'BEGIN { exit !(w >= min) }' || failed=1

  convert "$map" \( "$GRAPHICS/chest.gif" -resize "$CHEST_PIXELS!" -write mpr:chest +delete \) \
    "${composites[@]}" +dither -colors 256 -strip "PNG8:$SCREENSHOTS/map-$theme.png"

  printf '%-9s %2d chests, closest two %4s twips apart, least ground under a chest %s%s\n' \
    "$theme" "$n" "$gap" "$worst" "$([ $failed -eq 0 ] && echo "" || echo "  FAILED")"
  return $failed
}

themes=("$@")
[ ${#themes[@]} -gt 0 ] || themes=("${THEMES[@]}")
status=0
for theme in "${themes[@]}"; do
  check_theme "$theme" || status=1
done
exit $status
