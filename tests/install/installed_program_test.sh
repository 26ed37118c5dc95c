#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks the installation as a desktop sees it:
# the desktop file and the metainfo validate, their program and icon are installed, the manual
# pages read cleanly and describe every syntavo-tool command, the installed content passes the
# checker, and the installed program, started with a fresh home, fills the per-user folder from
# the installed content (or uses the folder given with --data-dir and leaves the home alone).
# Usage: installed_program_test.sh CMAKE BUILD_DIR
set -euo pipefail
cmake=$1
build=$2
app_id=org.syntavo.Syntavo

work=$(mktemp -d)
program=
cleanup() {
  [ -n "$program" ] && kill "$program" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix=$work/prefix
"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log"; fail "cmake --install"; }
content=$prefix/share/syntavo/content

echo "== desktop file and metainfo"
desktop=$prefix/share/applications/$app_id.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate $desktop"
appstreamcli validate --no-net --strict "$prefix/share/metainfo/$app_id.metainfo.xml" \
  || fail "appstreamcli validate"
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
[ -x "$prefix/bin/$exec_name" ] || fail "the desktop file starts \"$exec_name\", which is not in $prefix/bin"
icon_name=$(sed -n 's/^Icon=//p' "$desktop")
for icon in scalable/apps/$icon_name.svg 48x48/apps/$icon_name.png 256x256/apps/$icon_name.png; do
  [ -s "$prefix/share/icons/hicolor/$icon" ] || fail "the icon hicolor/$icon is not installed"
done

echo "== manual pages"
for page in syntavo syntavo-tool; do
  manual=$prefix/share/man/man1/$page.1.gz
  [ -s "$manual" ] || fail "$manual is not installed"
  warnings=$(zcat "$manual" | groff -man -Tutf8 -ww -z 2>&1)
  [ -z "$warnings" ] || fail "$page.1 does not read cleanly: $warnings"
done
# The manual page sends readers to the guides in share/doc/syntavo.
for doc in README.md teacher-guide.md authoring-guide.md; do
  [ -s "$prefix/share/doc/syntavo/$doc" ] || fail "$doc is not installed in share/doc/syntavo"
done
# Every command syntavo-tool --help lists has a section in its manual page, and no other.
listed=$(QT_QPA_PLATFORM=offscreen "$prefix/bin/syntavo-tool" --help | sed -n 's/^  \([a-z][a-z-]*\) .*/\1/p' | sort)
described=$(zcat "$prefix/share/man/man1/syntavo-tool.1.gz" \
  | sed -n '/^\.SH COMMANDS/,/^\.SH /s/^\.SS "\{0,1\}\([a-z][a-z-]*\).*/\1/p' | sort)
[ -n "$listed" ] || fail "syntavo-tool --help lists no commands"
[ "$listed" = "$described" ] \
  || fail "syntavo-tool's commands ($(echo $listed)) differ from those its manual page describes ($(echo $described))"

echo "== the room's setting"
example=$prefix/share/doc/syntavo/syntavo.conf.example
[ -s "$example" ] || fail "the example syntavo.conf is not installed"
# The example as shipped sets nothing and warns of nothing; with DataDir set, every account uses the
# folder, says where that came from, and copies nothing into its home.
mkdir -p "$work/example/Syntavo" "$work/room/Syntavo" "$work/room-home"
cp "$example" "$work/example/Syntavo/syntavo.conf"
shipped=$(env -u XDG_CONFIG_HOME HOME="$work/room-home" XDG_CONFIG_DIRS="$work/example" "$prefix/bin/syntavo" --print-config)
grep -q '^DataDir = .*(built-in' <<<"$shipped" || fail "the shipped example sets a folder: $shipped"
! grep -qE '^(error|warning):' <<<"$shipped" || fail "the shipped example is not clean: $shipped"
printf '# the classroom share\nDataDir=%s\n' "$content" >"$work/room/Syntavo/syntavo.conf"
room=$(env -u XDG_CONFIG_HOME HOME="$work/room-home" XDG_CONFIG_DIRS="$work/room" "$prefix/bin/syntavo" --print-config)
grep -qF "DataDir = $content	($work/room/Syntavo/syntavo.conf, line 2)" <<<"$room" || fail "the room's DataDir is not used: $room"
[ -z "$(ls -A "$work/room-home")" ] || fail "--print-config wrote into the home: $(ls -A "$work/room-home")"

echo "== installed content"
[ -f "$content/stvdata.new" ] || fail "the installed content lacks the shipped settings file stvdata.new"
for written in stvdata.dat students; do
  [ ! -e "$content/$written" ] || fail "the installed content holds $written, which a program run writes"
done
"$prefix/bin/syntavo-tool" check "$content" >"$work/check.log" || { cat "$work/check.log"; fail "syntavo-tool check"; }

# start_program HOME [ARGS...]: starts the installed program offscreen with HOME as its home.
start_program() {
  local home=$1
  shift
  mkdir -p "$home"
  env -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME="$home" QT_QPA_PLATFORM=offscreen \
    "$prefix/bin/syntavo" "$@" >"$home.log" 2>&1 &
  program=$!
}

# wait_for FILE: true once FILE exists while the program still runs (60 s at most, for a loaded machine).
wait_for() {
  local tries=0
  while [ ! -e "$1" ]; do
    kill -0 "$program" 2>/dev/null || { cat "$home.log" >&2 || true; return 1; }
    tries=$((tries + 1))
    [ "$tries" -le 600 ] || return 1
    sleep 0.1
  done
}

stop_program() {
  kill "$program" 2>/dev/null || fail "the program ended by itself"
  wait "$program" 2>/dev/null || true
  program=
}

echo "== first start with a fresh home"
home=$work/home
start_program "$home"
user_folder=$home/.local/share/Syntavo
# The shipped settings file stvdata.new becomes stvdata.dat once the main menu is up.
wait_for "$user_folder/stvdata.dat" || fail "the program did not fill $user_folder"
stop_program
diff -r "$content" "$user_folder" -x stvdata.new -x stvdata.dat -x students >"$work/diff.log" \
  || { cat "$work/diff.log"; fail "the per-user folder differs from the installed content"; }
cmp -s "$content/stvdata.new" "$user_folder/stvdata.dat" \
  || fail "the settings file of the per-user folder is not the shipped one"

echo "== a shared classroom folder with --data-dir"
shared=$work/share/classroom
mkdir -p "$(dirname "$shared")"
cp -r "$content" "$shared"
home=$work/home2
start_program "$home" --data-dir "$shared"
wait_for "$shared/stvdata.dat" || fail "the program did not start on the --data-dir folder"
stop_program
[ ! -e "$home/.local/share/Syntavo" ] || fail "with --data-dir the program still filled the per-user folder"
echo "installed program: all checks passed"
