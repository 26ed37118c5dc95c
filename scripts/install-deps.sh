#!/usr/bin/env bash
# Installs from Debian's packages whatever the build, the program or the tests need and this
# machine lacks. Quiet when nothing is missing. Usage: install-deps.sh run|test|bench
set -euo pipefail

build=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-multimedia-dev qt6-svg-dev libsodium-dev libargon2-dev libgl-dev qt6-speech-dev qt6-declarative-dev flite1-dev)
runtime=(fonts-liberation fonts-dejavu-core fonts-comic-neue qt6-qpa-plugins libwmf-bin libflite1 qt6-speech-speechd-plugin)
tests=(ccache lld qt6-base-private-dev desktop-file-utils appstream googletest libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev libreoffice-writer-nogui libreoffice-calc-nogui poppler-utils xvfb openbox at-spi2-core python3-pyatspi xdotool imagemagick)
# Real file servers on loopback for the shared-folder tests, and the FUSE clients desktops use.
share=(samba smbclient smbnetfs openssh-server openssh-client sshfs fuse3)
bench=(hyperfine unrtf pandoc time jq)
# A private sound server for the tests that play the real voice; without the desktop session
# packages it would recommend.
sound_server=(pulseaudio pulseaudio-utils)

case "${1:-run}" in
  run) wanted=("${build[@]}" "${runtime[@]}") ;;
  test) wanted=("${build[@]}" "${runtime[@]}" "${tests[@]}" "${share[@]}" "${sound_server[@]}") ;;
  bench) wanted=("${build[@]}" "${runtime[@]}" "${tests[@]}" "${share[@]}" "${sound_server[@]}" "${bench[@]}") ;;
  *) echo "usage: $0 run|test|bench" >&2; exit 2 ;;
esac

missing=()
for package in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
  [ "$status" = installed ] || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
plain=() bare=()
for package in "${missing[@]}"; do
  if [[ " ${sound_server[*]} " == *" $package "* ]]; then bare+=("$package"); else plain+=("$package"); fi
done
[ ${#plain[@]} -eq 0 ] || $sudo apt-get install -y -qq "${plain[@]}" >/dev/null
[ ${#bare[@]} -eq 0 ] || $sudo apt-get install -y -qq --no-install-recommends "${bare[@]}" >/dev/null
