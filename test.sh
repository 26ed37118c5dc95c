#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test: the unit and screen tests (offscreen)
# in a debug build, the shared-folder tests over real file servers on loopback, the desktop
# journeys on the built program, a short bounded run of every fuzzer,
# and all the tests again under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh test
export QT_QPA_PLATFORM=offscreen
mkdir -p build
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  export XDG_RUNTIME_DIR="$PWD/build/runtime"
  mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
fi

# Builds and fuzzers run under $nice while the desktop journeys run beside them: the journeys wait
# on windows most of the time, and the program they drive gets a core at once when it needs one.
nice=()

build() {
  echo "== $1: build"
  [ -f "build/$1/CMakeCache.txt" ] || "${nice[@]}" cmake --preset "$1" >/dev/null
  if ! "${nice[@]}" cmake --build --preset "$1" >"build/$1-build.log" 2>&1; then
    cat "build/$1-build.log"
    exit 1
  fi
}

run_tests() {
  echo "== $1: tests"
  set +e
  ctest --preset "$1" 2>&1 | grep -v -E '^ +Start +[0-9]+:|Test +#[0-9]+: .* +Passed +[0-9.]+ sec$'
  local status=${PIPESTATUS[0]}
  set -e
  [ "$status" -eq 0 ] || exit "$status"
}

# The built program on a private X server with a window manager, driven through the accessibility
# tree with the real pointer and keys. A journey that fails is run once more on its own, so that a
# moment of a loaded machine (a window manager late to map a window) does not stop the run; a fault
# of the program fails both times.
run_desktop_journeys() {
  echo "== desktop journeys"
  local log=build/desktop-journeys.log failed
  if tests/desktop/run.sh build/debug/bin/syntavo 2>&1 | tee "$log"; then
    return 0
  fi
  failed=$(sed -n 's/^FAIL \([a-z_]*\) .*/\1/p' "$log" | tr '\n' ' ')
  [ -n "$failed" ] || exit 1
  echo "== desktop journeys again: $failed"
  # shellcheck disable=SC2086
  SYNTAVO_DESKTOP_OUT=build/desktop-journeys-again tests/desktop/run.sh build/debug/bin/syntavo $failed
}

# The shared-folder tests over real file servers made on 127.0.0.1 for the run (Samba through a FUSE
# SMB client, SFTP through sshfs): the workers of several computers, then a student's and the
# teacher's desktop journeys with the program folder on each share. The servers and mounts need root.
run_share_tests() {
  if [ "$(id -u)" -ne 0 ]; then
    echo "== shared folder on real servers: skipped (the servers and mounts need root)"
    return 0
  fi
  echo "== shared folder on real servers"
  tests/share/run.sh build/debug/bin >build/share-tests.log 2>&1 || { cat build/share-tests.log; exit 1; }
  sed -n '/^== shared folder on real servers$/,$p' build/share-tests.log | tail -n +2
}

# Every reader of outside data is fuzzed for a short, bounded time on its seed corpus, two fuzzers at
# a time (each uses one core).
fuzz_one() {
  local fuzzer=$1 name work
  name=$(basename "$fuzzer")
  work="build/fuzz/corpus/$name"
  mkdir -p "$work" "fuzz/seeds/$name"
  "${nice[@]}" "$fuzzer" -max_total_time="${SYNTAVO_FUZZ_SECONDS:-15}" -rss_limit_mb=2048 -timeout=10 \
    "$work" "fuzz/seeds/$name" >"build/fuzz/$name.log" 2>&1
}

run_fuzzers() {
  shopt -s nullglob
  local fuzzers=(build/fuzz/fuzzers/*) i name failed=0
  for ((i = 0; i < ${#fuzzers[@]}; i += 2)); do
    local pids=()
    for fuzzer in "${fuzzers[@]:i:2}"; do
      echo "== fuzz: $(basename "$fuzzer")"
      fuzz_one "$fuzzer" & pids+=($!)
    done
    for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
  done
  for fuzzer in "${fuzzers[@]}"; do
    name=$(basename "$fuzzer")
    if grep -qE '^Done [0-9]+ runs' "build/fuzz/$name.log"; then
      echo "$name: $(grep -E '^Done [0-9]+ runs' "build/fuzz/$name.log")"
    else
      echo "== fuzz: $name failed"
      tail -n 40 "build/fuzz/$name.log"
      failed=1
    fi
  done
  [ "$failed" -eq 0 ] || exit 1
}

build debug
run_tests debug
run_share_tests
# The journeys in the background, the fuzz and sanitizer builds beside them.
run_desktop_journeys >build/desktop-journeys.out 2>&1 &
journeys=$!
trap 'kill "$journeys" 2>/dev/null || true' EXIT
nice=(nice -n 10)
build fuzz
run_fuzzers
build asan
nice=()
status=0
wait "$journeys" || status=$?
trap - EXIT
cat build/desktop-journeys.out
[ "$status" -eq 0 ] || exit "$status"
run_tests asan
