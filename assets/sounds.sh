# shellcheck shell=bash
# Syntavo's sounds: building blocks and one recipe per sound (sound_NAME OUT). Sourced by render.sh,
# which sets SOX, WAV_FORMAT and WORK.
#
# Everything is made from sine partials with exponential envelopes and from filtered noise; nothing
# is sampled. Intermediate files are 32-bit float, so mixing never clips; the last step of every
# recipe writes WAV_FORMAT and sets the peak level.
#
# The theme sounds loop. A recipe lays its notes out over one period and lets them ring past its
# end; fold_loop then adds everything past the end back onto the start, as it would sound when the
# period repeats for ever. Every note starts from silence and dies away to silence, so the folded
# period joins its own start without a step: check-sounds.sh measures the seam.

RATE=22050
F32=(-r "$RATE" -c 1 -b 32 -e floating-point)

# ---- building blocks ---------------------------------------------------------------------------

# partial OUT LENGTH FREQ LEVEL DECAY_DB ATTACK_MS
# One sine partial of a struck sound: frequency (Hz), level (0..1), how far it dies away over the
# whole length (dB), attack (ms). The envelope is a true exponential: sox's "exp" wave, one cycle
# long, rising over the attack and then falling by the given number of decibels, amplitude-modulated
# onto the sine.
partial() {
  local out=$1 length=$2 freq=$3 level=$4 decay_db=$5 attack_ms=$6
  local cycle rise range
  cycle=$(awk -v l="$length" 'BEGIN { printf "%.6f", 1 / l }')
  rise=$(awk -v l="$length" -v a="$attack_ms" 'BEGIN { printf "%.3f", a / 10 / l }')
  range=$(awk -v d="$decay_db" 'BEGIN { printf "%.1f", d / 2 }')
  "${SOX[@]}" -n "${F32[@]}" "$out" \
    synth "$length" sine "$freq" \
    synth "$length" exp amod "$cycle" 0 0 "$rise" "$range" \
    vol "$level"
}

# mix OUT IN...: the inputs added, each at the same level MIX_LEVEL (sox -m alone would scale them
# by 1/n, which would change with the count). sox clips even float files at full scale, so the
# level leaves room for a few loud notes at once; every recipe sets its own level at the end.
MIX_LEVEL=0.3
mix() {
  local out=$1; shift
  local args=() file
  for file in "$@"; do args+=(-v "$MIX_LEVEL" "$file"); done
  if [ $# -eq 1 ]; then "${SOX[@]}" "${args[@]}" "$out"; else "${SOX[@]}" -m "${args[@]}" "$out"; fi
}

# struck OUT LENGTH FREQ ATTACK_MS "RATIO LEVEL DECAY_DB"...
# A struck or plucked tone: partials at FREQ x RATIO, each with its level and its decay over LENGTH.
# The last few milliseconds fade out, so a partial that has not died away yet ends without a step.
struck() {
  local out=$1 length=$2 freq=$3 attack_ms=$4; shift 4
  local parts=() n=0 spec ratio level decay
  for spec in "$@"; do
    read -r ratio level decay <<<"$spec"
    n=$((n + 1))
    partial "$out.p$n.wav" "$length" "$(awk -v f="$freq" -v r="$ratio" 'BEGIN { printf "%.3f", f * r }')" \
      "$level" "$decay" "$attack_ms"
    parts+=("$out.p$n.wav")
  done
  mix "$out.mix.wav" "${parts[@]}"
  "${SOX[@]}" "$out.mix.wav" "$out" fade t 0 "$length" 0.02
  rm -f "${parts[@]}" "$out.mix.wav"
}

# The instruments: each writes one note, INSTRUMENT [ARGS] OUT FREQ.
mallet() { struck "$1" 1.2 "$2" 4 "1 1.0 50" "4 0.16 90" "9.9 0.03 100"; }
harp() { struck "$1" 2.2 "$2" 4 "1 1.0 38" "2 0.5 48" "3 0.26 58" "4 0.13 68" "5 0.07 78" "6 0.04 88"; }
bell() { struck "$1" 2.6 "$2" 2 "1 1.0 38" "2 0.32 52" "3 0.1 66" "4.2 0.05 80"; }
kalimba() { struck "$1" 1.1 "$2" 1 "1 1.0 48" "5.4 0.16 95"; }
logdrum() { struck "$1" 0.6 "$2" 1 "1 1.0 62" "2.3 0.32 80" "3.9 0.1 90"; }
pluck() { struck "$1" 1.4 "$2" 3 "1 1.0 45" "2 0.6 55" "3 0.35 65" "4 0.2 75" "5 0.12 85" "7 0.05 95"; }
# shaker OUT CUTOFF: a short rattle of noise above CUTOFF Hz (the "note" is the cutoff).
shaker() { "${SOX[@]}" -n "${F32[@]}" "$1" synth 0.07 whitenoise vol 0.4 highpass "$2" fade q 0.01 0.07 0.055; }

# pad LENGTH FADE GRID OUT FREQ: a soft held flute-like tone that fades in and out over FADE
# seconds. Its frequency is rounded to a multiple of GRID (Hz): with GRID = 1 / (the time between
# two notes of the same pitch), a note that fades in while the one before fades out is in phase
# with it, so the two join without a dip.
pad() {
  local length=$1 fade=$2 grid=$3 out=$4 freq=$5
  freq=$(awk -v f="$freq" -v g="$grid" 'BEGIN { printf "%.4f", int(f / g + 0.5) * g }')
  "${SOX[@]}" -n "${F32[@]}" "$out" synth "$length" triangle "$freq" vol 0.8 fade t "$fade" "$length" "$fade"
}

# note_hz NAME: the frequency of a note name (C4 = middle C, A4 = 440 Hz, sharps #, flats b), or the
# number itself when given in Hz.
note_hz() {
  awk -v n="$1" 'BEGIN {
    if (n ~ /^[0-9.]+$/) { print n; exit }
    split("9 11 0 2 4 5 7", base, " ")            # A B C D E F G
    semi = base[index("ABCDEFG", substr(n, 1, 1))]
    rest = substr(n, 2)
    if (substr(rest, 1, 1) == "#") { semi++; rest = substr(rest, 2) }
    else if (substr(rest, 1, 1) == "b") { semi--; rest = substr(rest, 2) }
    midi = 12 * (rest + 1) + semi
    printf "%.3f", 440 * 2 ^ ((midi - 69) / 12)
  }'
}

# note_file "INSTRUMENT [ARGS]" NOTE: one note, made once per sound and reused.
note_file() {
  local instrument=$1 note=$2
  local file=$NOTES/${instrument// /_}-$note.wav
  [ -f "$file" ] || $instrument "$file" "$(note_hz "$note")"
  echo "$file"
}

# track OUT STEP "INSTRUMENT [ARGS]" TOKEN...: one voice. Token i sounds at i x STEP seconds;
# "-" is a rest, "C4+E4" a chord.
track() {
  local out=$1 step=$2 instrument=$3; shift 3
  local i=0 token note start parts=()
  for token in "$@"; do
    if [ "$token" != - ]; then
      start=$(awk -v i="$i" -v s="$step" 'BEGIN { printf "%.6f", i * s }')
      for note in ${token//+/ }; do
        "${SOX[@]}" "$(note_file "$instrument" "$note")" "$out.$i.$note.wav" pad "$start"
        parts+=("$out.$i.$note.wav")
      done
    fi
    i=$((i + 1))
  done
  mix "$out" "${parts[@]}"
  rm -f "${parts[@]}"
}

# swells OUT LENGTH GAP "NOISE_EFFECTS" START...: rushes of noise, each LENGTH seconds, rising and
# falling over GAP seconds (quarter-sine fades, so two that overlap keep an even loudness), shaped
# by the given sox effects (e.g. "pinknoise lowpass 900").
swells() {
  local out=$1 length=$2 fade=$3 noise=$4; shift 4
  local parts=() start n=0
  for start in "$@"; do
    n=$((n + 1))
    # shellcheck disable=SC2086  # the effects are words
    "${SOX[@]}" -n "${F32[@]}" "$out.$n.wav" synth "$length" ${noise} fade q "$fade" "$length" "$fade" \
      pad "$start"
    parts+=("$out.$n.wav")
  done
  mix "$out" "${parts[@]}"
  rm -f "${parts[@]}"
}

# chirp OUT START LENGTH FROM_HZ TO_HZ LEVEL: a short gliding whistle (birds, bubbles), its start
# and end faded so that it neither clicks in nor out.
chirp() {
  local out=$1 start=$2 length=$3 from=$4 to=$5 level=$6
  "${SOX[@]}" -n "${F32[@]}" "$out" synth "$length" sine "$from:$to" vol "$level" \
    fade h "$(awk -v l="$length" 'BEGIN { print l / 3 }')" "$length" "$(awk -v l="$length" 'BEGIN { print l / 2 }')" \
    pad "$start"
}

# layer OUT "FILE LEVEL"...: the files mixed at the given levels.
layer() {
  local out=$1; shift
  local args=() spec file level
  for spec in "$@"; do
    read -r file level <<<"$spec"
    args+=(-v "$level" "$file")
  done
  "${SOX[@]}" -m "${args[@]}" "$out"
}

# fold_loop IN SECONDS OUT: one period of SECONDS from a recording that rings past it: every
# stretch after the first is added back onto the start.
fold_loop() {
  local in=$1 seconds=$2 out=$3
  local period total start=0 parts=() n=0
  period=$(awk -v s="$seconds" -v r="$RATE" 'BEGIN { printf "%d", s * r + 0.5 }')
  "${SOX[@]}" "$in" "$in.long.wav" pad 0 "$seconds"
  total=$(soxi -s "$in.long.wav")
  while [ "$start" -lt "$total" ]; do
    n=$((n + 1))
    "${SOX[@]}" "$in.long.wav" "$in.fold$n.wav" trim "${start}s" "$((total - start < period ? total - start : period))s"
    parts+=("$in.fold$n.wav")
    start=$((start + period))
  done
  mix "$out" "${parts[@]}"
  rm -f "$in.long.wav" "${parts[@]}"
}

# finish_loop IN SECONDS OUT: fold IN into a loop of SECONDS and write it at a gentle level. The
# loop starts LOOP_PREROLL seconds before the first beat, so that its seam falls between notes rather
# than on the first note's attack.
LOOP_PREROLL=0.06
finish_loop() {
  "${SOX[@]}" "$1" "$1.late.wav" pad "$LOOP_PREROLL"
  fold_loop "$1.late.wav" "$2" "$1.loop.wav"
  "${SOX[@]}" "$1.loop.wav" "${WAV_FORMAT[@]}" "$3" norm -5
}

# ---- sounds ------------------------------------------------------------------------------------

GONG_LENGTH=2.8

# The opening gong: a low hum with a slow beat (two partials 1.1 Hz apart), and inharmonic
# overtones that die away faster the higher they are. A soft attack, and a last gentle fade so
# nothing clicks at the end.
sound_gong() {
  local out=$1
  local dir=$WORK/gong
  mkdir -p "$dir"
  #        file          length          Hz      level  decay(dB)  attack(ms)
  partial "$dir/p1.wav" "$GONG_LENGTH"  130.8    1.00   40         45
  partial "$dir/p2.wav" "$GONG_LENGTH"  131.9    0.55   44         55
  partial "$dir/p3.wav" "$GONG_LENGTH"  209.5    0.60   56         40
  partial "$dir/p4.wav" "$GONG_LENGTH"  313.0    0.45   66         35
  partial "$dir/p5.wav" "$GONG_LENGTH"  392.2    0.35   76         35
  partial "$dir/p6.wav" "$GONG_LENGTH"  527.6    0.22   88         30
  partial "$dir/p7.wav" "$GONG_LENGTH"  719.4    0.14   100        30
  partial "$dir/p8.wav" "$GONG_LENGTH"  1003.0   0.08   100        25
  "${SOX[@]}" -m "$dir"/p*.wav "$dir/mix.wav"
  "${SOX[@]}" "$dir/mix.wav" "${WAV_FORMAT[@]}" "$out" \
    reverb 30 50 60 100 0 0 fade h 0.01 "$GONG_LENGTH" 0.5 norm -3
}

# Island: a marimba tune in C major over soft chords (C, Am, F, G), a low marimba bass and the surf
# rolling in every four seconds. 120 beats a minute, four bars, 8 seconds.
sound_island() {
  local out=$1 dir=$WORK/island
  mkdir -p "$dir"
  track "$dir/tune.wav" 0.25 mallet \
    C5 - E5 G5 - E5 D5 -   C5 - A4 C5 - E5 - -   A4 - C5 F5 - E5 C5 -   D5 - G4 B4 - D5 - G5
  track "$dir/bass.wav" 0.5 mallet \
    C3 - - C3   A2 - - A2   F2 - - F2   G2 - - G2
  track "$dir/chords.wav" 2 "pad 2.6 0.6 0.5" C4+E4+G4 A3+C4+E4 A3+C4+F4 B3+D4+G4
  swells "$dir/surf.wav" 5 2.2 "pinknoise lowpass 700 lowpass 700" 0 4
  layer "$dir/mix.wav" "$dir/tune.wav 0.55" "$dir/bass.wav 0.5" "$dir/chords.wav 0.12" "$dir/surf.wav 0.35"
  "${SOX[@]}" "$dir/mix.wav" "$dir/wet.wav" reverb 40 50 70 100 10 pad 0 2
  finish_loop "$dir/wet.wav" 8 "$out"
}

# Jungle: wooden log drums and a kalimba in A minor, a shaker on the off-beats, a soft chord and birds
# calling. 120 beats a minute, four bars, 8 seconds.
sound_jungle() {
  local out=$1 dir=$WORK/jungle
  mkdir -p "$dir"
  track "$dir/drums.wav" 0.25 logdrum \
    E3 - A3 E3 - G3 A3 -   E3 - A3 E3 - C4 A3 -   D3 - G3 D3 - A3 G3 -   E3 - A3 E3 - G3 E3 D3
  track "$dir/tune.wav" 0.25 kalimba \
    A5 - C6 - E5 - - -   D6 - C6 - A5 - G5 -   E5 - G5 - A5 - - -   C6 - A5 - G5 - E5 -
  track "$dir/shaker.wav" 0.25 shaker \
    - 6000 - 6000 - 6000 - 6000   - 6000 - 6000 - 6000 - 6000   - 6000 - 6000 - 6000 - 6000   - 6000 - 6000 - 6000 6000 6000
  track "$dir/chords.wav" 2 "pad 2.6 0.7 0.5" A3+E4 A3+E4 G3+D4 A3+E4
  chirp "$dir/bird1.wav" 1.10 0.09 2300 3500 0.5
  chirp "$dir/bird2.wav" 1.25 0.09 2300 3600 0.5
  chirp "$dir/bird3.wav" 5.30 0.12 3900 2700 0.4
  chirp "$dir/bird4.wav" 5.46 0.12 3900 2700 0.4
  chirp "$dir/bird5.wav" 5.62 0.16 3900 2500 0.4
  mix "$dir/birds.wav" "$dir"/bird?.wav
  layer "$dir/mix.wav" "$dir/drums.wav 0.6" "$dir/tune.wav 0.4" "$dir/shaker.wav 0.12" "$dir/chords.wav 0.1" \
    "$dir/birds.wav 0.25"
  "${SOX[@]}" "$dir/mix.wav" "$dir/wet.wav" reverb 30 50 60 100 5 pad 0 2
  finish_loop "$dir/wet.wav" 8 "$out"
}

# Undersea: slow, dreamy chords (D major 7, G major 7) under a celesta rippling with echoes, deep
# water swelling and strings of bubbles. 100 beats a minute, four bars, 9.6 seconds.
sound_undersea() {
  local out=$1 dir=$WORK/undersea
  mkdir -p "$dir"
  track "$dir/chords.wav" 4.8 "pad 5.8 1.4 0.208333" D3+F#3+A3+C#4 G3+B3+D4+F#4
  track "$dir/tune.wav" 0.3 bell \
    D5 - F#5 - A5 - C#6 - A5 - F#5 - - - E5 - - -   G5 - B5 - D6 - F#6 - D6 - B5 - - - A5 - - -
  "${SOX[@]}" "$dir/tune.wav" "$dir/echoes.wav" pad 0 2 echo 0.6 0.8 450 0.4 900 0.2
  swells "$dir/deep.wav" 6 2.4 "brownnoise lowpass 400" 0 4.8
  local n=0 start
  for start in 0.90 1.02 1.16 1.34   3.70 3.80 3.94   6.40 6.52 6.62 6.80   8.30 8.44; do
    n=$((n + 1))
    chirp "$dir/bubble$n.wav" "$start" 0.05 350 1100 0.5
  done
  mix "$dir/bubbles.wav" "$dir"/bubble*.wav
  layer "$dir/mix.wav" "$dir/chords.wav 0.16" "$dir/echoes.wav 0.45" "$dir/deep.wav 0.2" "$dir/bubbles.wav 0.3"
  "${SOX[@]}" "$dir/mix.wav" "$dir/wet.wav" reverb 60 60 100 100 20 pad 0 3
  finish_loop "$dir/wet.wav" 9.6 "$out"
}

# Arctic, also played on the desert quests: a soft wind, a low open fifth held all the way through and
# glassy bells in D minor pentatonic, with echoes: cold and wide for the snow, warm and still enough
# for a desert night. 100 beats a minute, four bars, 9.6 seconds.
sound_arctic() {
  local out=$1 dir=$WORK/arctic
  mkdir -p "$dir"
  # the drone rings one period and a fade longer, so the fold joins it to its own start in phase
  track "$dir/drone.wav" 9.6 "pad 12 2.4 0.1041667" D3+A3
  track "$dir/bells.wav" 0.6 bell \
    A5 - D6 - C6 - A5 -   G5 - - F5 - D5 - -
  "${SOX[@]}" "$dir/bells.wav" "$dir/echoes.wav" pad 0 3 echo 0.6 0.8 600 0.35 1200 0.15
  swells "$dir/wind.wav" 6 2.6 "pinknoise highpass 300 lowpass 1200" 0 4.8
  layer "$dir/mix.wav" "$dir/drone.wav 0.08" "$dir/echoes.wav 0.5" "$dir/wind.wav 0.22"
  "${SOX[@]}" "$dir/mix.wav" "$dir/wet.wav" reverb 70 40 100 100 20 pad 0 3
  finish_loop "$dir/wet.wav" 9.6 "$out"
}

# Castle: a lute dance in D dorian, three beats to the bar, over a plucked bass, a held open fifth
# like a bagpipe drone and a tambourine on the first beat. 90 beats a minute, four bars, 8 seconds.
sound_castle() {
  local out=$1 dir=$WORK/castle
  mkdir -p "$dir"
  track "$dir/tune.wav" 0.333333 pluck \
    D5 - F5 E5 D5 A4   C5 - D5 E5 F5 -   G5 - F5 E5 D5 C5   D5 - A4 - D5 -
  track "$dir/bass.wav" 0.666667 pluck \
    D3 - A3   C3 - G3   G2 - D3   D3 - A3
  track "$dir/drone.wav" 8 "pad 10 2 0.125" D3+A3
  track "$dir/tambourine.wav" 0.666667 shaker \
    5000 - -   5000 - -   5000 - -   5000 - 5000
  layer "$dir/mix.wav" "$dir/tune.wav 0.55" "$dir/bass.wav 0.4" "$dir/drone.wav 0.07" "$dir/tambourine.wav 0.15"
  "${SOX[@]}" "$dir/mix.wav" "$dir/wet.wav" reverb 45 50 80 100 10 pad 0 2
  finish_loop "$dir/wet.wav" 8 "$out"
}

# Space: a twinkling arpeggio in C lydian (C major 7, then D over C) with dotted echoes, a deep held
# fifth and a faint shimmer of high noise. 80 beats a minute, four bars, 12 seconds.
sound_space() {
  local out=$1 dir=$WORK/space
  mkdir -p "$dir"
  track "$dir/arpeggio.wav" 0.3 bell \
    C5 E5 G5 B5 D6 B5 G5 E5   D5 F#5 A5 C6 E6 C6 A5 F#5   C5 E5 G5 B5 D6 B5 G5 E5   D5 F#5 A5 C6 E6 C6 A5 F#5
  "${SOX[@]}" "$dir/arpeggio.wav" "$dir/echoes.wav" pad 0 3 echo 0.6 0.8 450 0.3 900 0.12
  track "$dir/drone.wav" 9.6 "pad 12 2.4 0.1041667" C2+G2+C3
  swells "$dir/shimmer.wav" 6 2.4 "pinknoise highpass 3000 lowpass 7000" 0 4.8
  layer "$dir/mix.wav" "$dir/echoes.wav 0.45" "$dir/drone.wav 0.09" "$dir/shimmer.wav 0.08"
  "${SOX[@]}" "$dir/mix.wav" "$dir/wet.wav" reverb 80 50 100 100 30 pad 0 4
  finish_loop "$dir/wet.wav" 9.6 "$out"
}

# Harp: treasure recovered. A bright arpeggio of C major sweeping up three octaves on a plucked harp,
# ringing out under a little reverb, faded to silence by 2.6 seconds.
sound_harp() {
  local out=$1 dir=$WORK/harp
  mkdir -p "$dir"
  track "$dir/sweep.wav" 0.07 harp C4 E4 G4 C5 E5 G5 C6 E6 G6 C7
  "${SOX[@]}" "$dir/sweep.wav" "$dir/wet.wav" reverb 40 50 60 100 0
  "${SOX[@]}" "$dir/wet.wav" "${WAV_FORMAT[@]}" "$out" trim 0 2.6 fade t 0 2.6 1.2 norm -3
}

# Lock: a chest that opens empty. The dull knock of a heavy lock (a low wooden thud and the short
# rattle of its bolt), then the softer clack of the shackle falling open; half a second.
sound_lock() {
  local out=$1 dir=$WORK/lock
  mkdir -p "$dir"
  struck "$dir/thud.wav" 0.3 92 2 "1 1.0 60" "2.1 0.45 70" "3.3 0.2 80"
  "${SOX[@]}" -n "${F32[@]}" "$dir/bolt.wav" synth 0.04 whitenoise vol 0.4 bandpass 2200 1.5q \
    fade q 0.002 0.04 0.035
  "${SOX[@]}" -n "${F32[@]}" "$dir/clack.wav" synth 0.03 whitenoise vol 0.3 bandpass 3200 2q \
    fade q 0.002 0.03 0.026 pad 0.12
  struck "$dir/ring.wav" 0.35 1480 1 "1 1.0 60" "2.7 0.4 80"
  "${SOX[@]}" "$dir/ring.wav" "$dir/ring-late.wav" pad 0.12
  layer "$dir/mix.wav" "$dir/thud.wav 1.0" "$dir/bolt.wav 0.6" "$dir/clack.wav 0.45" "$dir/ring-late.wav 0.08"
  "${SOX[@]}" "$dir/mix.wav" "$dir/wet.wav" reverb 20 60 30 100 0 pad 0 0.1
  "${SOX[@]}" "$dir/wet.wav" "${WAV_FORMAT[@]}" "$out" lowpass 3500 trim 0 0.5 fade t 0.003 0.5 0.15 norm -3
}
