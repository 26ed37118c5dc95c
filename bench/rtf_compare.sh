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

wanted=(unrtf pandoc hyperfine libreoffice-writer-nogui time)
missing=()
for package in "${wanted[@]}"; do
  [ "$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)" = installed ] || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
fi

echo "== build ($build)"
[ -f "$build/CMakeCache.txt" ] || cmake --preset bench -B "$build" >/dev/null
cmake --build "$build" --target bench_rtf syntavo-tool >/dev/null

mkdir -p "$work"
big="$work/big.rtf"
if [ ! -f "$big" ] || [ "$(cat "$work/paragraphs" 2>/dev/null)" != "$paragraphs" ]; then
  echo "== generate $paragraphs paragraphs of 30 formatted runs, saved as RTF by LibreOffice"
  awk -v paragraphs="$paragraphs" 'BEGIN {
    print "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    print "<office:document xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\"" \
          " xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\"" \
          " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"" \
          " xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\"" \
          " xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\"" \
          " office:version=\"1.2\" office:mimetype=\"application/vnd.oasis.opendocument.text\">"
    print "<office:font-face-decls><style:font-face style:name=\"Times New Roman\" svg:font-family=\"&apos;Times New Roman&apos;\"/>" \
          "<style:font-face style:name=\"Arial\" svg:font-family=\"Arial\"/></office:font-face-decls>"
    print "<office:automatic-styles>"
    print "<style:style style:name=\"P0\" style:family=\"paragraph\"><style:paragraph-properties fo:text-align=\"start\"/></style:style>"
    print "<style:style style:name=\"P1\" style:family=\"paragraph\"><style:paragraph-properties fo:text-align=\"center\"/></style:style>"
    print "<style:style style:name=\"P2\" style:family=\"paragraph\"><style:paragraph-properties fo:text-align=\"end\"/></style:style>"
    print "<style:style style:name=\"T0\" style:family=\"text\"><style:text-properties fo:font-weight=\"bold\"/></style:style>"
    print "<style:style style:name=\"T1\" style:family=\"text\"><style:text-properties fo:font-style=\"italic\" style:font-name=\"Arial\"/></style:style>"
    print "<style:style style:name=\"T2\" style:family=\"text\"><style:text-properties style:text-underline-style=\"solid\" style:text-underline-width=\"auto\" style:text-underline-color=\"font-color\"/></style:style>"
    print "<style:style style:name=\"T3\" style:family=\"text\"><style:text-properties fo:color=\"#c00000\" fo:font-size=\"14pt\"/></style:style>"
    print "<style:style style:name=\"T4\" style:family=\"text\"><style:text-properties style:font-name=\"Times New Roman\" fo:font-size=\"10pt\"/></style:style>"
    print "</office:automatic-styles><office:body><office:text>"
    for (p = 0; p < paragraphs; p++) {
      line = "<text:p text:style-name=\"P" (p % 3) "\">"
      for (r = 0; r < 30; r++)
        line = line "<text:span text:style-name=\"T" ((p + r) % 5) "\">word" r " café </text:span>"
      print line "</text:p>"
    }
    print "</office:text></office:body></office:document>"
  }' > "$work/big.fodt"
  timeout 600 soffice "-env:UserInstallation=file://$PWD/$work/profile" --headless --convert-to rtf \
    --outdir "$work" "$work/big.fodt" >/dev/null 2>&1
  echo "$paragraphs" > "$work/paragraphs"
fi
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
