#!/usr/bin/env bash
# Runs a test program as an ordinary user when started as the superuser, whom folder permissions do
# not bind (the tests of read-only folders skip themselves as the superuser); anyone else runs it as
# they are.
set -euo pipefail
if [ "$(id -u)" -ne 0 ]; then
  exec "$@"
fi
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
chown nobody "$home"
chmod 700 "$home"
setpriv --reuid=nobody --regid=nogroup --clear-groups -- \
  env HOME="$home" XDG_RUNTIME_DIR="$home" TMPDIR="$home" "$@"
