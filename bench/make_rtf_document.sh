#!/usr/bin/env bash
# Makes a large formatted RTF document the way a teacher's word processor writes one: PARAGRAPHS
# paragraphs of 30 formatted runs (fonts, sizes, bold, italic, underline, colour, alignment), written
# as a flat ODF text and saved as RTF by LibreOffice Writer. Kept in WORK_DIR/big.rtf and made again
# only when the paragraph count changes. Usage: bench/make_rtf_document.sh PARAGRAPHS WORK_DIR
set -euo pipefail
paragraphs=$1
work=$2
big="$work/big.rtf"
mkdir -p "$work"
[ -f "$big" ] && [ "$(cat "$work/paragraphs" 2>/dev/null)" = "$paragraphs" ] && exit 0
echo "== generate $paragraphs paragraphs of 30 formatted runs, saved as RTF by LibreOffice" >&2
rm -f "$big"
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
timeout 600 soffice "-env:UserInstallation=file://$(realpath "$work")/profile" --headless --convert-to rtf \
  --outdir "$work" "$work/big.fodt" >/dev/null 2>&1
[ -f "$big" ] || { echo "LibreOffice did not write $big" >&2; exit 1; }
echo "$paragraphs" > "$work/paragraphs"
