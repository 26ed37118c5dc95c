# Builds a quest map's SVG from its template THEME.svg, the shared parts.svg and the spot list
# THEME.spots. Sourced by render.sh and check-maps.sh; MAPS_DIR must name this folder.
#
# A template marks two lines: "@parts@" inside its <defs> (the shared pieces go there) and "@spots@"
# where the trail, the chests' shadows and their X marks are drawn (wrap it in a <g> that sets the
# trail's stroke). Ground where a chest may stand carries class="go"; anything a chest must keep off
# (water, the title, the compass rose, landmarks) carries class="nogo". Those classes change nothing
# in the picture; check-maps.sh renders them as a black-and-white mask. A keep-out zone that has no
# shape of its own is a shape with class="nogo" and visibility="hidden".

# Shown only in the mask: the ground a chest may stand on white, everything else black.
MAP_MASK_STYLE='<style>* { visibility: hidden } .go { visibility: visible; fill: #FFFFFF; stroke: none; opacity: 1 } .nogo { visibility: visible; fill: #000000; stroke: #000000; opacity: 1 }</style>'

# map_svg THEME OUT [mask]: writes the map's SVG (or its mask) to OUT.
map_svg() {
  local theme=$1 out=$2 mode=${3:-picture}
  local template=$MAPS_DIR/$theme.svg
  local marker
  for marker in @parts@ @spots@; do
    if [ "$(grep -c "$marker" "$template")" -ne 1 ]; then
      echo "map.sh: $template must hold the line $marker exactly once" >&2
      return 1
    fi
  done
  local parts=$out.parts spots=$out.spots
  sed -n '/^<defs>$/,/^<\/defs>$/{/^<\/\{0,1\}defs>$/d;p}' "$MAPS_DIR/parts.svg" >"$parts"
  [ "$mode" = mask ] && echo "$MAP_MASK_STYLE" >>"$parts"
  awk -v mode=svg -f "$MAPS_DIR/spots.awk" "$MAPS_DIR/$theme.spots" >"$spots"
  awk -v parts="$parts" -v spots="$spots" '
    /@parts@/ { while ((getline line < parts) > 0) print line; next }
    /@spots@/ { while ((getline line < spots) > 0) print line; next }
    { print }' "$template" >"$out"
  rm -f "$parts" "$spots"
}

# map_cor THEME OUT: writes the chest coordinates file.
map_cor() {
  awk -v mode=cor -f "$MAPS_DIR/spots.awk" "$MAPS_DIR/$1.spots" >"$2"
}
