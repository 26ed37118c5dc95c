#!/usr/bin/env bash
# Renders Syntavo's pictures and sounds from the sources in this folder into ../content.
#
#   assets/render.sh            render everything
#   assets/render.sh gong.wav   render only the named output files
#
# Pictures are hand-written SVG files in svg/; sounds are sox recipes, one function each, below.
# The rendered files are committed, so the program runs without these tools.
# Tools (Debian packages): rsvg-convert (librsvg2-bin), convert (imagemagick), sox.
#
# To add a picture: put NAME.svg in svg/ and add a line to PICTURES.
# To add a sound: write a function sound_NAME that writes "$1", and add a line to SOUNDS.
set -euo pipefail

cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")"

SVG_DIR=svg
GRAPHICS=../content/graphics
SOUND_DIR=../content/sounds
JPEG_QUALITY=90

# svg source (in svg/)   output file (in content/graphics/)   width  height  format (png keeps transparency)
PICTURES=(
  "twsplash.svg      twsplash.jpg      1024   664  jpg"
  "titlescreen.svg   titlescreen.jpg   1920  1026  jpg"
  "tb_teacher.svg    tb_teacher.png      64    64  png"
  "tb_glossary.svg   tb_glossary.png     64    64  png"
  "tb_about.svg      tb_about.png        64    64  png"
  "tb_quit.svg       tb_quit.png         64    64  png"
  "about.svg         about.png          256   256  png"
)

# function name   output file (in content/sounds/)
SOUNDS=(
  "sound_gong   gong.wav"
)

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

render_picture() {
  local svg=$1 out=$2 width=$3 height=$4 format=$5
  local target=$GRAPHICS/$out
  case $format in
    png)
      rsvg-convert --width "$width" --height "$height" --format png "$SVG_DIR/$svg" --output "$target"
      ;;
    jpg)
      local tmp=$WORK/${out%.*}.png
      rsvg-convert --width "$width" --height "$height" --format png --background-color white \
        "$SVG_DIR/$svg" --output "$tmp"
      convert "$tmp" -background white -alpha remove -alpha off -strip -sampling-factor 4:4:4 \
        -quality "$JPEG_QUALITY" "JPEG:$target"
      ;;
    *)
      echo "render.sh: unknown format '$format' for $out" >&2
      exit 1
      ;;
  esac
  echo "  $target (${width}x${height} $format)"
}

# ---- sounds ------------------------------------------------------------------------------------

GONG_LENGTH=2.8

# One sine partial of a struck sound: frequency (Hz), level (0..1), how far it dies away over the
# whole length (dB), attack (ms). The envelope is a true exponential: sox's "exp" wave, one cycle
# long, rising over the attack and then falling by the given number of decibels, amplitude-modulated
# onto the sine.
partial() {
  local out=$1 freq=$2 level=$3 decay_db=$4 attack_ms=$5
  local cycle rise range
  cycle=$(awk -v l="$GONG_LENGTH" 'BEGIN { printf "%.6f", 1 / l }')
  rise=$(awk -v l="$GONG_LENGTH" -v a="$attack_ms" 'BEGIN { printf "%.3f", a / 10 / l }')
  range=$(awk -v d="$decay_db" 'BEGIN { printf "%.1f", d / 2 }')
  "${SOX[@]}" -n -r 22050 -c 1 -b 32 -e floating-point "$out" \
    synth "$GONG_LENGTH" sine "$freq" \
    synth "$GONG_LENGTH" exp amod "$cycle" 0 0 "$rise" "$range" \
    vol "$level"
}

# The opening gong: a low hum with a slow beat (two partials 1.1 Hz apart), and inharmonic
# overtones that die away faster the higher they are. A soft attack, and a last gentle fade so
# nothing clicks at the end.
sound_gong() {
  local out=$1
  local dir=$WORK/gong
  mkdir -p "$dir"
  #        file                 Hz      level  decay(dB)  attack(ms)
  partial "$dir/p1.wav"  130.8    1.00   40         45
  partial "$dir/p2.wav"  131.9    0.55   44         55
  partial "$dir/p3.wav"  209.5    0.60   56         40
  partial "$dir/p4.wav"  313.0    0.45   66         35
  partial "$dir/p5.wav"  392.2    0.35   76         35
  partial "$dir/p6.wav"  527.6    0.22   88         30
  partial "$dir/p7.wav"  719.4    0.14   100        30
  partial "$dir/p8.wav"  1003.0   0.08   100        25
  "${SOX[@]}" -m "$dir"/p*.wav "$dir/mix.wav"
  "${SOX[@]}" "$dir/mix.wav" "${WAV_FORMAT[@]}" "$out" \
    reverb 30 50 60 100 0 0 fade h 0.01 "$GONG_LENGTH" 0.5 norm -3
}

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
mkdir -p "$GRAPHICS" "$SOUND_DIR"

done_count=0
echo "Pictures:"
for line in "${PICTURES[@]}"; do
  read -r svg out width height format <<<"$line"
  if wanted "$out"; then render_picture "$svg" "$out" "$width" "$height" "$format"; done_count=$((done_count + 1)); fi
done

echo "Sounds:"
for line in "${SOUNDS[@]}"; do
  read -r func out <<<"$line"
  if wanted "$out"; then render_sound "$func" "$out"; done_count=$((done_count + 1)); fi
done
if [ ${#ONLY[@]} -gt 0 ] && [ "$done_count" -lt ${#ONLY[@]} ]; then
  echo "render.sh: some of the names given ($*) are not in PICTURES or SOUNDS" >&2
  exit 1
fi
echo "Done."
