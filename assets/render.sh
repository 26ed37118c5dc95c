#!/usr/bin/env bash
# Renders Syntavo's pictures and sounds from the sources in this folder into ../content.
#
#   assets/render.sh            render everything
#   assets/render.sh gong.wav   render only the named output files
#
# Pictures are hand-written SVG files in svg/; sounds are sox recipes, one function each, in sounds.sh.
# Quest maps are SVG templates in maps/, one per theme, each with a list of chest spots from which
# both the trail drawn on the map and the chest coordinates file THEME.cor are made (maps/map.sh);
# check-maps.sh then checks the coordinates against the map and draws docs/screenshots/map-THEME.png,
# and check-sounds.sh checks every sound made (format, length, level, clicks, the seam of the loops).
# The rendered files are committed, so the program runs without these tools.
# Tools (Debian packages): rsvg-convert (librsvg2-bin), convert (imagemagick), sox.
#
# The application icon is rendered into ../packaging/icons (assets/render.sh org.syntavo.Syntavo.png).
# To add a picture: put NAME.svg in svg/ and add a line to PICTURES.
# To add a quest theme: put THEME.svg and THEME.spots in maps/ and add the name to MAPS.
# To add a sound: write a function sound_NAME in sounds.sh that writes "$1", and add a line to SOUNDS.
set -euo pipefail

cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")"

SVG_DIR=svg
MAPS_DIR=maps
GRAPHICS=../content/graphics
SOUND_DIR=../content/sounds
JPEG_QUALITY=90
# GIF keeps one transparent colour, so a GIF's soft rim is blended over this colour (the outline
# colour of every picture) and cut where it is less than half covered.
GIF_MATTE='#4A2A12'

# svg source (in svg/)   output file (in content/graphics/)   width  height  format (png and gif keep
# transparency). Sizes are twice the size the screens show them at on a 96 dpi screen, full-screen
# backgrounds 1920 wide; assets/PICTURES.md lists where each picture is shown.
PICTURES=(
  "twsplash.svg      twsplash.jpg      1024   664  jpg"
  "titlescreen.svg   titlescreen.jpg   1920  1026  jpg"
  "tb_teacher.svg    tb_teacher.png      64    64  png"
  "tb_glossary.svg   tb_glossary.png     64    64  png"
  "tb_about.svg      tb_about.png        64    64  png"
  "tb_quit.svg       tb_quit.png         64    64  png"
  "tb_back.svg       tb_back.png         64    64  png"
  "tb_clipart.svg    tb_clipart.png      64    64  png"
  "tb_quickword.svg  tb_quickword.png    64    64  png"
  "tb_answers.svg    tb_answers.png      64    64  png"
  "speaker.svg       speaker.png         64    64  png"
  "about.svg         about.png          256   256  png"
  "chest.svg         chest.gif          424   342  gif"
  "openchest.svg     openchest.gif      424   378  gif"
  "locked.svg        locked.gif          88   126  gif"
  "unlocked.svg      unlocked.gif        88   126  gif"
  "burst.svg         burst.gif          506   428  gif"
  "arrow.svg         arrow.gif          104   214  gif"
  "previewleft.svg   previewleft.gif    176   122  gif"
  "previewright.svg  previewright.gif   176   122  gif"
  "questbanner.svg   questbanner.jpg    768   140  jpg"
  "stvbackground.svg stvbackground.jpg 1920  1080  jpg"
  "glossaryback.svg  glossaryback.jpg  1920  1080  jpg"
  "colorback.svg     colorback.jpg     1192   900  jpg"
  "tadback.svg       tadback.jpg        900   800  jpg"
  "islandback.svg    islandback.jpg    1084   882  jpg"
  "jungleback.svg    jungleback.jpg    1084   882  jpg"
  "underseaback.svg  underseaback.jpg  1084   882  jpg"
  "desertback.svg    desertback.jpg    1084   882  jpg"
  "arcticback.svg    arcticback.jpg    1084   882  jpg"
  "castleback.svg    castleback.jpg    1084   882  jpg"
  "spaceback.svg     spaceback.jpg     1084   882  jpg"
)

# Quest themes: maps/THEME.svg and maps/THEME.spots give content/graphics/THEME.jpg and THEME.cor.
# The map is shown 8655 x 5595 twips (577 x 373 pixels).
MAPS=(island jungle undersea desert arctic castle space)
MAP_WIDTH=1154
MAP_HEIGHT=746
# shellcheck source=maps/map.sh
. "$MAPS_DIR/map.sh"

# function name   output file (in content/sounds/)
SOUNDS=(
  "sound_gong       gong.wav"
  "sound_island     island.wav"
  "sound_jungle     jungle.wav"
  "sound_undersea   undersea.wav"
  "sound_arctic     arctic.wav"
  "sound_castle     castle.wav"
  "sound_space      space.wav"
  "sound_harp       harp.wav"
  "sound_lock       lock.wav"
)

# The application icon: svg/syntavo-icon.svg rendered at the usual hicolor sizes into
# ../packaging/icons/hicolor/SIZExSIZE/apps/ICON_NAME.png; the SVG itself is installed as the
# scalable icon.
ICON_SVG=$SVG_DIR/syntavo-icon.svg
ICON_DIR=../packaging/icons/hicolor
ICON_NAME=org.syntavo.Syntavo
ICON_SIZES=(16 22 24 32 48 64 128 256)

# Every sound is written as mono, 22050 Hz, 16-bit signed PCM WAV.
# -R makes sox repeatable, so an unchanged recipe gives the same bytes.
SOX=(sox -R)
WAV_FORMAT=(-r 22050 -c 1 -b 16 -e signed-integer)

need() {
  command -v "$1" >/dev/null 2>&1 || { echo "render.sh: '$1' is missing (Debian package: $2)" >&2; exit 1; }
}

# True when no names were given on the command line, or when $1 is one of them.
wanted() {
  [ ${#ONLY[@]} -eq 0 ] && return 0
  local name
  for name in "${ONLY[@]}"; do
    [ "$name" = "$1" ] && return 0
  done
  return 1
}

# render_picture SVG_FILE OUT WIDTH HEIGHT FORMAT
render_picture() {
  local svg=$1 out=$2 width=$3 height=$4 format=$5
  local target=$GRAPHICS/$out
  case $format in
    png)
      rsvg-convert --width "$width" --height "$height" --format png "$svg" --output "$target"
      ;;
    jpg)
      local tmp=$WORK/${out%.*}.png
      rsvg-convert --width "$width" --height "$height" --format png --background-color white \
        "$svg" --output "$tmp"
      convert "$tmp" -background white -alpha remove -alpha off -strip -sampling-factor 4:4:4 \
        -quality "$JPEG_QUALITY" "JPEG:$target"
      ;;
    gif)
      local tmp=$WORK/${out%.*}.png
      rsvg-convert --width "$width" --height "$height" --format png "$svg" --output "$tmp"
      convert "$tmp" \( -clone 0 -background "$GIF_MATTE" -alpha remove -alpha off \) \
        \( -clone 0 -alpha extract -threshold 50% \) -delete 0 -alpha off -compose CopyOpacity -composite \
        -strip "GIF:$target"
      ;;
    *)
      echo "render.sh: unknown format '$format' for $out" >&2
      exit 1
      ;;
  esac
  echo "  $target (${width}x${height} $format)"
}

# render_map THEME: the map picture and the chest coordinates of one quest theme.
render_map() {
  local theme=$1
  map_svg "$theme" "$WORK/$theme.svg"
  render_picture "$WORK/$theme.svg" "$theme.jpg" "$MAP_WIDTH" "$MAP_HEIGHT" jpg
  map_cor "$theme" "$GRAPHICS/$theme.cor"
  echo "  $GRAPHICS/$theme.cor"
}

# ---- sounds ------------------------------------------------------------------------------------

# shellcheck source=sounds.sh
. ./sounds.sh

render_sound() {
  local func=$1 out=$2
  local target=$SOUND_DIR/$out
  "$func" "$target"
  echo "  $target ($(soxi -D "$target") s)"
}

# ---- main --------------------------------------------------------------------------------------

ONLY=("$@")
need rsvg-convert librsvg2-bin
need convert imagemagick
need sox sox
need soxi sox

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
NOTES=$WORK/notes    # notes made for one sound and reused by the others
mkdir -p "$NOTES"
mkdir -p "$GRAPHICS" "$SOUND_DIR"

done_count=0
echo "Pictures:"
for line in "${PICTURES[@]}"; do
  read -r svg out width height format <<<"$line"
  if wanted "$out"; then render_picture "$SVG_DIR/$svg" "$out" "$width" "$height" "$format"; done_count=$((done_count + 1)); fi
done

echo "Icon:"
if wanted "$ICON_NAME.png"; then
  for size in "${ICON_SIZES[@]}"; do
    mkdir -p "$ICON_DIR/${size}x${size}/apps"
    rsvg-convert --width "$size" --height "$size" --format png "$ICON_SVG" \
      --output "$ICON_DIR/${size}x${size}/apps/$ICON_NAME.png"
  done
  echo "  $ICON_DIR/*/apps/$ICON_NAME.png (${ICON_SIZES[*]})"
  done_count=$((done_count + 1))
fi

echo "Maps:"
checked=()
for theme in "${MAPS[@]}"; do
  wanted "$theme.jpg" && done_count=$((done_count + 1))
  wanted "$theme.cor" && done_count=$((done_count + 1))
  if wanted "$theme.jpg" || wanted "$theme.cor"; then render_map "$theme"; checked+=("$theme"); fi
done
if [ ${#checked[@]} -gt 0 ]; then
  echo "Checking the chest places:"
  ./check-maps.sh "${checked[@]}"
fi

echo "Sounds:"
made=()
for line in "${SOUNDS[@]}"; do
  read -r func out <<<"$line"
  if wanted "$out"; then render_sound "$func" "$out"; made+=("$out"); done_count=$((done_count + 1)); fi
done
if [ ${#made[@]} -gt 0 ]; then
  echo "Checking the sounds:"
  ./check-sounds.sh "${made[@]}"
fi
if [ ${#ONLY[@]} -gt 0 ] && [ "$done_count" -lt ${#ONLY[@]} ]; then
  echo "render.sh: some of the names given ($*) are not in PICTURES, MAPS or SOUNDS" >&2
  exit 1
fi
echo "Done."
