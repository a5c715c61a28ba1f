#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the benchmarks need.
# Does nothing when they are all present already.
#   install-deps.sh [GROUP ...]   groups: base desktop player windows fuzz catalogue (default: these six),
#                                 verification (scripts/verifie-paquets.sh)
set -euo pipefail
declare -A PAQUETS=(
  [base]="cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev libcurl4-openssl-dev libtag1-dev python3 python3-pyftpdlib libmp3lame-dev"
  [desktop]="qt6-base-dev qt6-base-dev-tools libgl-dev xvfb xauth xdotool x11-utils imagemagick"
  [player]="libmpg123-dev libpulse-dev libfluidsynth-dev fluid-soundfont-gm pulseaudio pulseaudio-utils"
  [windows]="g++-mingw-w64-x86-64-posix wine wine64 fonts-wine gstreamer1.0-plugins-base gstreamer1.0-plugins-good xvfb xauth x11-utils openbox locales pulseaudio pulseaudio-utils nsis xdotool imagemagick"
  [fuzz]="clang libclang-rt-14-dev"
  [catalogue]="chromium fonts-dejavu-core python3 python3-pyftpdlib"
  [verification]="debootstrap"
)
wanted=("$@")
((${#wanted[@]})) || wanted=(base desktop player windows fuzz catalogue)
missing=()
for g in "${wanted[@]}"; do
  [ -n "${PAQUETS[$g]+x}" ] || { echo "install-deps.sh: unknown group $g" >&2; exit 2; }
  for p in ${PAQUETS[$g]}; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
done
if ((${#missing[@]})); then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends \
    -o DPkg::Lock::Timeout=900 "${missing[@]}"
fi
