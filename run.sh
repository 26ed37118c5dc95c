#!/usr/bin/env bash
# Installs what is missing, builds a release build and starts Syntavo on the bundled classroom data.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh run
[ -f build/release/CMakeCache.txt ] || cmake --preset release >/dev/null
cmake --build --preset release | grep -v '^\[' || true
test -x build/release/bin/syntavo
exec build/release/bin/syntavo "$@"
