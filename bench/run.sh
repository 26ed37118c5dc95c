#!/usr/bin/env bash
# Builds the benchmarks with the bench preset, runs every one of them and prints one table: median
# wall-clock and CPU time of each measurement, its target, and the machine's load average when it
# ran; then the machine and the peak memory of a whole quest and of reading the 2 MiB RTF document.
# Usage: bench/run.sh   (SYNTAVO_BENCH_BUILD chooses the build folder, default build/bench;
# SYNTAVO_BENCH_REPETITIONS the repetitions behind each median, default 5; SYNTAVO_TOUR the
# screenshot tour that walks the quest for its peak memory, default the newest build/*/bin/syntavo-tour,
# which a build with the tests makes.)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${SYNTAVO_BENCH_BUILD:-build/bench}
repetitions=${SYNTAVO_BENCH_REPETITIONS:-5}
work="$build/perf-data"
table="$work/table.tsv"

scripts/install-deps.sh bench
echo "== build ($build)" >&2
[ -f "$build/CMakeCache.txt" ] || cmake --preset bench -B "$build" >/dev/null
mkdir -p "$work"
# The shipped content beside the programs: the screen benchmarks copy it, syntavo-tool checks it.
if ! cmake --build "$build" -j2 --target classroom_content bench_screens bench_documents bench_history bench_signin bench_rtf \
    syntavo-tool >"$work/build.log" 2>&1; then
  cat "$work/build.log" >&2
  exit 1
fi
bench/make_rtf_document.sh 1440 "$work"
rtf="$work/big.rtf"
: > "$table"

load() { cut -d' ' -f1 /proc/loadavg; }

# Google Benchmark program, extra arguments -> one row per benchmark: name, wall ms, CPU ms, load.
google() {
  local program=$1 out="$work/$1.json" before
  shift
  echo "== $program" >&2
  before=$(load)
  "$build/benchmarks/$program" --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true \
    --benchmark_out="$out" --benchmark_out_format=json "$@" >/dev/null
  jq -r --arg load "$before-$(load)" '.benchmarks[] | select(.aggregate_name == "median")
      | (if .time_unit == "ms" then 1 elif .time_unit == "us" then 0.001 elif .time_unit == "ns" then 0.000001 else 1000 end) as $ms
      | [(.run_name), (.real_time * $ms), (.cpu_time * $ms), $load] | @tsv' "$out" >> "$table"
}

# hyperfine over whole processes -> one row per command: name, median wall ms, mean CPU ms, load.
processes() {
  local out="$work/$1.json" before
  shift
  echo "== hyperfine $*" >&2
  before=$(load)
  hyperfine --warmup 1 --min-runs 3 --max-runs 10 --style none --export-json "$out" "$@" >/dev/null
  jq -r --arg load "$before-$(load)" '.results[] | [.command, (.median * 1000), ((.user + .system) * 1000), $load] | @tsv' \
    "$out" >> "$table"
}

google bench_screens
google bench_documents
google bench_history
google bench_signin
SYNTAVO_BENCH_RTF="$rtf" google bench_rtf
processes check -n "syntavo-tool check content" "$build/bin/syntavo-tool check $build/bin"
processes rtf -n "RTF to text: syntavo-tool convert" "$build/bin/syntavo-tool convert $rtf $work/out.txt" \
  -n "RTF to HTML: unrtf --html" "unrtf --html $rtf > $work/unrtf.html" \
  -n "RTF to HTML: pandoc" "pandoc -f rtf -t html $rtf -o $work/pandoc.html"

peak_kib() { /usr/bin/time -v "$@" 2>&1 >/dev/null | awk -F': ' '/Maximum resident/ { print $2 }'; }
screen_config="$work/screen.json"
echo '{"screens": [{"name": "bench", "x": 0, "y": 0, "width": 1920, "height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]}' > "$screen_config"
echo "== peak memory" >&2
quest_load=$(load)
tour=${SYNTAVO_TOUR:-$(ls -t build/*/bin/syntavo-tour 2>/dev/null | head -1 || true)}  # a clean clone has none
quest_peak=0
[ -n "$tour" ] && quest_peak=$(QT_QPA_PLATFORM="offscreen:configfile=$screen_config" peak_kib "$tour" \
  "$build/bin" "$work/tour" Verbs "Level 1 - Action Verbs")
rtf_peak=$(peak_kib "$build/bin/syntavo-tool" convert "$rtf" "$work/out.txt")

target() {
  case "$1" in
    mainMenu* | questChooser* | questPreviewWithMap* | questMap* | unlockExercise* | review* | worksheetEditor* | rosterEditor*) echo "< 50 ms" ;;
    worksheetGeneration/long:1*) echo "< 100 ms" ;;
    BM_SignInLastStudentOfForty*) echo "< 500 ms" ;;
    readRtf* | "RTF to text"*) echo "faster than unrtf, pandoc" ;;
    *) echo "" ;;
  esac
}

size=$(stat -c %s "$rtf")
echo
echo "Machine: $(nproc) cores, $(awk -F': ' '/model name/ { print $2; exit }' /proc/cpuinfo), $(free -g | awk '/Mem:/ { print $2 }') GiB;" \
  "median of $repetitions repetitions (hyperfine: 3-10 runs); RTF document $(awk -v s="$size" 'BEGIN { printf "%.2f MiB", s / 1048576 }')"
echo
echo "| Measurement | Median wall ms | CPU ms | Target | Load average (1 min) before-after |"
echo "|---|---:|---:|---|---|"
while IFS=$'\t' read -r name wall cpu when; do
  printf '| %s | %.1f | %.1f | %s | %s |\n' "$name" "$wall" "$cpu" "$(target "$name")" "$when"
done < "$table"
awk -F'\t' '/syntavo-tool convert/ { ours = $2 } /unrtf/ { unrtf = $2 } /pandoc/ { pandoc = $2 }
  END { printf "\nRTF reading, whole processes: syntavo-tool convert is %.1f times as fast as unrtf and %.1f times as fast as pandoc\n",
        unrtf / ours, pandoc / ours }' "$table"
if [ -n "$tour" ]; then
  quest=$(printf 'a whole quest (%s, offscreen 1920x1080) %.1f MiB at load %s' "$tour" \
    "$(awk -v k="$quest_peak" 'BEGIN { print k / 1024 }')" "$quest_load")
else
  quest="a whole quest not measured (no syntavo-tour: build the tests, ./test.sh, or set SYNTAVO_TOUR)"
fi
printf 'Peak memory: %s; syntavo-tool convert of the RTF document %.1f MiB\n' "$quest" \
  "$(awk -v k="$rtf_peak" 'BEGIN { print k / 1024 }')"
