#!/bin/sh
# syntavo-tool import-lesson and export-lesson on a copy of tests/fixtures/quiz: a file with a refused
# question writes nothing until --accept-partial; the new lesson gets its directions lines; an existing
# lesson is replaced only with --replace; the lesson made exports again.
# Usage: tool_lesson_exchange_test.sh SYNTAVO_TOOL FIXTURES_DIR
set -u
tool=$1
fixtures=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cp -r "$fixtures/quiz" "$work/data"
lesson="$work/data/Mixed/Level 2 - Imported"
printf '::Q1:: The dog {~ran =barked} loudly.\n\n::Q2:: Pick one. {~a ~b}\n' >"$work/part.gift"

"$tool" import-lesson "$work/data" Mixed "Level 2 - Imported" --from "$work/part.gift" 2>"$work/err" &&
  fail "a file with a refused question was taken"
grep -q 'part.gift:3: refused: no answer is marked right' "$work/err" || fail "the refusal is not named: $(cat "$work/err")"
[ ! -e "$lesson.que" ] || fail "a lesson was written without --accept-partial"

"$tool" import-lesson "$work/data" Mixed "Level 2 - Imported" --from "$work/part.gift" --accept-partial 2>/dev/null ||
  fail "--accept-partial did not write the lesson"
[ "$(cat "$lesson.que")" = 'The*dog*_____*loudly@.' ] || fail "sentence file: $(cat "$lesson.que")"
[ "$(cat "$lesson.ans")" = '+2[ran][barked]' ] || fail "answer file: $(cat "$lesson.ans")"
# Six lessons now: 3 x 6 + 2 directions lines, the new lesson's quest line fifth in its block.
[ "$(grep -c '' "$work/data/Mixed/Mixed.dir")" -eq 20 ] || fail "the directions file has not 20 lines"
[ "$(sed -n 19p "$work/data/Mixed/Mixed.dir" | tr -d '\r')" = 'Choose the right answer.' ] ||
  fail "the quest directions line is not at the lesson's place"

printf 'The cat _____ on the mat.;sat;sit;1\n' >"$work/whole.csv"
"$tool" import-lesson "$work/data" Mixed "Level 2 - Imported" --from "$work/whole.csv" 2>"$work/err" &&
  fail "an existing lesson was replaced without --replace"
grep -q -- '--replace' "$work/err" || fail "the refusal does not name --replace: $(cat "$work/err")"
"$tool" import-lesson "$work/data" Mixed "Level 2 - Imported" --from "$work/whole.csv" --replace ||
  fail "--replace did not replace the lesson"
[ "$(cat "$lesson.ans")" = '+1[sat][sit]' ] || fail "replaced answer file: $(cat "$lesson.ans")"
[ "$(grep -c '' "$work/data/Mixed/Mixed.dir")" -eq 20 ] || fail "replacing changed the directions file"

"$tool" export-lesson "$work/data" Mixed "Level 2 - Imported" --format gift --out "$work/out.gift" ||
  fail "the imported lesson does not export"
grep -q '::Level 2 - Imported, line 1::\[plain\]Choose the right answer.\\nThe cat _____ on the mat. {=sat ~sit}' \
  "$work/out.gift" || fail "exported: $(cat "$work/out.gift")"
"$tool" export-lesson "$work/data" Mixed "Level 2 - Imported" --format moodle --out "$work/out.xml" 2>/dev/null
[ $? -eq 2 ] || fail "an unknown format is not a usage error"

# Each command line that cannot be run is a usage error with its problem, the first one found.
usage_says() {
  expected=$1
  shift
  "$tool" "$@" 2>"$work/err" >/dev/null
  [ $? -eq 2 ] || fail "$* is not a usage error"
  [ "$(head -n 1 "$work/err")" = "syntavo-tool $1: $expected" ] || fail "$*: $(head -n 1 "$work/err")"
}
usage_says "--out needs a value" export-lesson "$work/data" Mixed L --format gift --out
usage_says "--format needs a value" export-lesson "$work/data" Mixed L --format
usage_says "unknown option --to" export-lesson "$work/data" Mixed L --to x
usage_says "say the data folder, the topic and the lesson" export-lesson "$work/data" Mixed --out x --format gift
usage_says "--out FILE is required" export-lesson "$work/data" Mixed L --format gift
usage_says "--format is gift or moodle-xml" export-lesson "$work/gone" Mixed L --out x
usage_says "the folder \"$work/gone\" does not exist" export-lesson "$work/gone" Mixed L --out x --format gift
usage_says "--from needs a file" import-lesson "$work/data" Mixed L --replace --from
usage_says "unknown option --accept" import-lesson "$work/data" Mixed L --accept --from x.csv
usage_says "say the data folder, the topic and the lesson" import-lesson "$work/data" Mixed L extra --from x.csv
usage_says "--from FILE is required" import-lesson "$work/data" Mixed L --accept-partial
usage_says "--from takes a GIFT file (.gift, .txt) or a CSV file (.csv)" import-lesson "$work/gone" Mixed L --from x.doc
usage_says "the folder \"$work/gone\" does not exist" import-lesson "$work/gone" Mixed L --from x.csv
exit 0
