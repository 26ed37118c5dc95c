# shellcheck shell=bash
# Builds a quest map's SVG from its template THEME.svg, the shared parts.svg and the spot list
# THEME.spots. Sourced by render.sh and check-maps.sh; MAPS_DIR must name this folder.
#
# A template marks three lines inside its <defs>: "@parts@" (the shared pieces go there) and
# "@trail@" (the path with id "trail" through the spots, which the map draws with <use>, as a
# dashed line or as a road), and one line "@spots@" where the chests' shadows and X marks are drawn.
# Ground where a chest may stand carries class="go" (class="go-line" on a line drawn by its stroke,
# such as a road); anything a chest must keep off (water, the title, the compass rose, landmarks)
# carries class="nogo" (or "nogo-line"). Those classes change nothing in the picture; check-maps.sh
# renders them as a black-and-white mask. A keep-out zone that has no shape of its own is a shape
# with class="nogo" and visibility="hidden".

# Shown only in the mask: the ground a chest may stand on white, everything else black.
MAP_MASK_STYLE='<style>
  * { visibility: hidden }
  .go { visibility: visible; fill: #FFFFFF; stroke: none; opacity: 1 }
  .go-line { visibility: visible; fill: none; stroke: #FFFFFF; opacity: 1 }
  .nogo { visibility: visible; fill: #000000; stroke: #000000; opacity: 1 }
  .nogo-line { visibility: visible; fill: none; stroke: #000000; opacity: 1 }
  #trail { visibility: inherit; stroke: inherit; fill: none }
</style>'

# map_svg THEME OUT [mask]: writes the map's SVG (or its mask) to OUT.
map_svg() {
  local theme=$1 out=$2 mode=${3:-picture}
  local template=$MAPS_DIR/$theme.svg
  local marker
  for marker in @parts@ @trail@ @spots@; do
    if [ "$(grep -c "$marker" "$template")" -ne 1 ]; then
      echo "map.sh: $template must hold the line $marker exactly once" >&2
      return 1
    fi
  done
  local parts=$out.parts trail=$out.trail spots=$out.spots
  sed -n '/^<defs>$/,/^<\/defs>$/{/^<\/\{0,1\}defs>$/d;p}' "$MAPS_DIR/parts.svg" >"$parts"
  [ "$mode" = mask ] && echo "$MAP_MASK_STYLE" >>"$parts"
  awk -v mode=trail -f "$MAPS_DIR/spots.awk" "$MAPS_DIR/$theme.spots" >"$trail"
  awk -v mode=spots -f "$MAPS_DIR/spots.awk" "$MAPS_DIR/$theme.spots" >"$spots"
  awk -v parts="$parts" -v trail="$trail" -v spots="$spots" '
    /@parts@/ { while ((getline line < parts) > 0) print line; next }
    /@trail@/ { while ((getline line < trail) > 0) print line; next }
    /@spots@/ { while ((getline line < spots) > 0) print line; next }
    { print }' "$template" >"$out"
  rm -f "$parts" "$trail" "$spots"
}

# map_cor THEME OUT: writes the chest coordinates file.
map_cor() {
  awk -v mode=cor -f "$MAPS_DIR/spots.awk" "$MAPS_DIR/$1.spots" >"$2"
}
