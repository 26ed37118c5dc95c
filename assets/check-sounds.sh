#!/usr/bin/env bash
# Checks the sounds in content/sounds and prints what it measured.
#
#   assets/check-sounds.sh            check every sound
#   assets/check-sounds.sh harp.wav   check only the named files
#
# Every sound: mono, 22050 Hz, 16-bit signed PCM; its length within the range set below; loud
# enough to be heard and never at full scale.
# Sounds played once: the first and last samples near silence, so that nothing clicks when the
# sound starts or stops.
# Theme loops: the step from the last sample back to the first no bigger than the steps between
# neighbouring samples inside the sound (the 99.9th percentile of them), and the same for the change
# of slope across the seam, so that the loop joins its own start without a click.
set -euo pipefail

cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")"

SOUND_DIR=../content/sounds

# file           kind  shortest longest (s)
SOUNDS=(
  "gong.wav      once   1.0   4.0"
  "harp.wav      once   1.5   3.0"
  "lock.wav      once   0.1   1.0"
  "island.wav    loop   6.0  12.0"
  "jungle.wav    loop   6.0  12.0"
  "undersea.wav  loop   6.0  12.0"
  "arctic.wav    loop   6.0  12.0"
  "castle.wav    loop   6.0  12.0"
  "space.wav     loop   6.0  12.0"
)
# a sound that starts or stops must do so within this much of silence (of full scale)
EDGE_LIMIT=0.003

for tool in sox soxi; do
  command -v "$tool" >/dev/null 2>&1 || { echo "check-sounds.sh: '$tool' is missing (Debian package: sox)" >&2; exit 1; }
done

wanted() {
  [ ${#ONLY[@]} -eq 0 ] && return 0
  local name
  for name in "${ONLY[@]}"; do [ "$name" = "$1" ] && return 0; done
  return 1
}

# check_sound FILE KIND SHORTEST LONGEST: prints one line of measurements, fails on a fault.
check_sound() {
  local file=$1 kind=$2 shortest=$3 longest=$4
  local path=$SOUND_DIR/$file
  [ -f "$path" ] || { echo "$file: missing" >&2; return 1; }
  local rate channels bits encoding seconds
  rate=$(soxi -r "$path"); channels=$(soxi -c "$path"); bits=$(soxi -b "$path"); encoding=$(soxi -e "$path")
  seconds=$(soxi -D "$path")
  local failed=0
  if [ "$rate" != 22050 ] || [ "$channels" != 1 ] || [ "$bits" != 16 ] || [ "$encoding" != "Signed Integer PCM" ]; then
    echo "$file: $rate Hz, $channels channels, $bits bits, $encoding; wanted 22050 Hz mono 16-bit PCM" >&2
    failed=1
  fi
  sox "$path" -t raw -e signed-integer -b 16 -c 1 - | od -An -v -td2 -w2 |
    awk -v file="$file" -v kind="$kind" -v seconds="$seconds" -v shortest="$shortest" -v longest="$longest" \
        -v edge="$EDGE_LIMIT" -v size="$(stat -c %s "$path")" '
      { x[n++] = $1 }
      END {
        bad = 0
        if (seconds < shortest || seconds > longest) { printf "%s: %.2f s long, wanted %.1f to %.1f s\n", file, seconds, shortest, longest > "/dev/stderr"; bad = 1 }
        peak = 0; for (i = 0; i < n; i++) if (abs(x[i]) > peak) peak = abs(x[i])
        peak /= 32768
        if (peak < 0.1 || peak > 0.99) { printf "%s: peak %.3f, wanted 0.1 to 0.99 of full scale\n", file, peak > "/dev/stderr"; bad = 1 }
        first = abs(x[0]) / 32768; last = abs(x[n - 1]) / 32768
        if (kind == "once") {
          if (first > edge || last > edge) { printf "%s: starts at %.4f and ends at %.4f of full scale, wanted silence\n", file, first, last > "/dev/stderr"; bad = 1 }
          printf "%-13s %5.2f s %7d bytes  peak %.2f  first %.4f  last %.4f\n", file, seconds, size, peak, first, last
          exit bad
        }
        # the loop: steps and changes of slope inside (counted by size, samples being whole
        # numbers) against those across the seam
        for (i = 1; i < n; i++) steps[abs(x[i] - x[i - 1])]++
        for (i = 2; i < n; i++) bends[abs(x[i] - 2 * x[i - 1] + x[i - 2])]++
        typicalStep = percentile(steps, n - 1, 0.999); typicalBend = percentile(bends, n - 2, 0.999)
        seamStep = abs(x[0] - x[n - 1])
        seamBend = abs(x[0] - 2 * x[n - 1] + x[n - 2]); nextBend = abs(x[1] - 2 * x[0] + x[n - 1])
        if (nextBend > seamBend) seamBend = nextBend
        if (seamStep > typicalStep || seamBend > typicalBend) {
          printf "%s: the seam steps %d (inside: %d) and bends %d (inside: %d)\n", file, seamStep, typicalStep, seamBend, typicalBend > "/dev/stderr"
          bad = 1
        }
        printf "%-13s %5.2f s %7d bytes  peak %.2f  seam step %4d (above %.1f%% of the steps inside)  seam bend %4d (above %.1f%% of the bends inside)\n", file, seconds, size, peak, seamStep, 100 * below(steps, seamStep) / (n - 1), seamBend, 100 * below(bends, seamBend) / (n - 2)
        exit bad
      }
      function abs(v) { return v < 0 ? -v : v }
      function below(counts, value,    v, seen) { seen = 0; for (v = 0; v < value; v++) seen += counts[v]; return seen }
      # the smallest value that at least the fraction p of the count do not exceed
      function percentile(counts, total, p,    v, seen) {
        seen = 0
        for (v = 0; v <= 131072; v++) { seen += counts[v]; if (seen >= p * total) return v }
        return v
      }' || failed=1
  return $failed
}

ONLY=("$@")
status=0
for line in "${SOUNDS[@]}"; do
  read -r file kind shortest longest <<<"$line"
  wanted "$file" || continue
  check_sound "$file" "$kind" "$shortest" "$longest" || status=1
done
exit $status
