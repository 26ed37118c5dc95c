#!/usr/bin/env bash
# Runs the desktop journeys: the built program on a private X server (Xvfb) with a window manager
# (openbox) and a session bus with the accessibility bus, driven with the real pointer and keyboard.
# Usage: tests/desktop/run.sh PROGRAM [JOURNEY...]   (no journey named: all of them)
# Screenshots and accessible trees of a failed step go to $SYNTAVO_DESKTOP_OUT
# (default: build/desktop-journeys); SYNTAVO_DESKTOP_SHOTS=1 saves a screenshot after every step;
# SYNTAVO_DESKTOP_DATA_ROOT, when set, is where each journey's program folder is made (a mounted share).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=$(realpath "${1:?usage: $0 PROGRAM [JOURNEY...]}")
shift
out=$(realpath -m "${SYNTAVO_DESKTOP_OUT:-$here/../../build/desktop-journeys}")
rm -rf "$out" && mkdir -p "$out"

for tool in Xvfb openbox xdotool import dbus-run-session; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: scripts/install-deps.sh test installs it" >&2; exit 1; }
done
# Debian's own Python holds the accessibility bindings; another python3 first on PATH may not.
python=/usr/bin/python3
export PYTHONDONTWRITEBYTECODE=1  # no compiled files in the source tree
"$python" -c 'import pyatspi' 2>/dev/null || { echo "python3-pyatspi is missing" >&2; exit 1; }

home=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$home"
}
trap cleanup EXIT

# A private home, so that nothing of the user's desktop (settings, themes, data) takes part.
export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" XDG_CACHE_HOME="$home/.cache"
export XDG_RUNTIME_DIR="$home/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORMTHEME SESSION_MANAGER DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS WAYLAND_DISPLAY

# Xvfb picks a free display itself and writes its number once it accepts clients.
exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 1024x768x24 -nolisten tcp -noreset >"$out/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 20 -u "$displayfd" display || { echo "Xvfb did not start" >&2; cat "$out/xvfb.log" >&2; exit 1; }
export DISPLAY=":$display"

dbus-run-session -- "$python" "$here/journeys.py" --program "$program" --content "$here/../../content" \
  --out "$out" "$@" 2> >(grep -v -E "^dbus-daemon|^SpiRegistry|^X connection to" >&2) | grep -v "^SpiRegistry"
