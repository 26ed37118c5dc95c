#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: unit and screen tests (offscreen) in a
# debug build, then all of them again under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh test
export QT_QPA_PLATFORM=offscreen
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  export XDG_RUNTIME_DIR="$PWD/build/runtime"
  mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
fi
mkdir -p build

for preset in debug asan; do
  echo "== $preset: build"
  [ -f "build/$preset/CMakeCache.txt" ] || cmake --preset "$preset" >/dev/null
  if ! cmake --build --preset "$preset" >"build/$preset-build.log" 2>&1; then
    cat "build/$preset-build.log"
    exit 1
  fi
  echo "== $preset: tests"
  set +e
  ctest --preset "$preset" 2>&1 | grep -v -E '^ +Start +[0-9]+:|Test +#[0-9]+: .* +Passed +[0-9.]+ sec$'
  status=${PIPESTATUS[0]}
  set -e
  [ "$status" -eq 0 ] || exit "$status"
done
