#!/usr/bin/env bash
# Reads a large formatted RTF document (written by LibreOffice Writer from thousands of formatted
# paragraphs) with our reader, unrtf and pandoc in the same run, and prints throughput, the ratios
# and the peak memory of our reader. Usage: bench/rtf_compare.sh [PARAGRAPHS]
# SYNTAVO_BENCH_BUILD chooses the build folder (default build/bench).
set -euo pipefail
cd "$(dirname "$0")/.."
paragraphs=${1:-4000}
build=${SYNTAVO_BENCH_BUILD:-build/bench}
work="$build/rtf-data"

scripts/install-deps.sh bench

echo "== build ($build)"
[ -f "$build/CMakeCache.txt" ] || cmake --preset bench -B "$build" >/dev/null
cmake --build "$build" --target bench_rtf syntavo-tool >/dev/null

mkdir -p "$work"
big="$work/big.rtf"
bench/make_rtf_document.sh "$paragraphs" "$work"
size=$(stat -c %s "$big")
mib=$(awk -v s="$size" 'BEGIN { printf "%.2f", s / 1048576 }')
echo "== $big: $mib MiB"

tool="$build/bin/syntavo-tool"
echo "== bench_rtf (reader and writer in process)"
SYNTAVO_BENCH_RTF="$big" "$build/benchmarks/bench_rtf" --benchmark_min_time=2

echo "== whole programs on the same file (hyperfine)"
hyperfine --warmup 1 --min-runs 3 --max-runs 5 --style basic --export-csv "$work/times.csv" \
  -n syntavo "$tool convert $big $work/out.txt" \
  -n unrtf "unrtf --html $big > $work/unrtf.html" \
  -n pandoc "pandoc -f rtf -t html $big -o $work/pandoc.html"

echo "== results"
# Wall-clock times depend on what else the machine runs; CPU times (user + system) less so.
awk -F, -v size="$size" 'NR > 1 {
    name = $1; mean[name] = $2; cpu[name] = $5 + $6
    printf "%-8s %8.3f s wall %8.2f MiB/s   %8.3f s CPU %8.2f MiB/s\n", name, $2, size / 1048576 / $2,
      cpu[name], size / 1048576 / cpu[name]
  }
  END {
    printf "syntavo is %.1f times as fast as unrtf --html (CPU %.1f) and %.1f times as fast as pandoc (CPU %.1f)\n",
      mean["unrtf"] / mean["syntavo"], cpu["unrtf"] / cpu["syntavo"],
      mean["pandoc"] / mean["syntavo"], cpu["pandoc"] / cpu["syntavo"]
  }' "$work/times.csv"
peak=$(/usr/bin/time -v "$tool" convert "$big" "$work/out.txt" 2>&1 >/dev/null | awk -F': ' '/Maximum resident/ { print $2 }')
awk -v kb="$peak" 'BEGIN { printf "peak memory of syntavo-tool convert big.rtf out.txt: %.1f MiB\n", kb / 1024 }'
