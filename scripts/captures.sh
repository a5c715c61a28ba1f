#!/usr/bin/env bash
# The pictures of docs/OPERATOR.md: the demonstration script played in the
# desktop program's real windows on a virtual X server of our own, each
# window pictured as it shows, written to docs/images/.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD_DIR:-build/release}
if [ ! -x "$BUILD/melorama" ]; then
  cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release
  cmake --build "$BUILD" -j 2 --target melorama melorama-fixtures
fi
WORK=$(mktemp -d /tmp/melorama-captures.XXXXXX)
XPID=""
cleanup() {
  [ -n "$XPID" ] && kill "$XPID" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

"$BUILD/melorama-fixtures" demo "$WORK/demo" > /dev/null
cp demo/melorama.ini demo/annonces.txt "$WORK/demo/"
# No stored directory: the chooser opens first.
sed -i 's/^\[Parametres\]\r\?$/&\nChemin_Data=pas de rep\r/' "$WORK/demo/melorama.ini"

export XDG_RUNTIME_DIR="$WORK/xdg" QT_NO_GLIB=1
mkdir -m 700 "$XDG_RUNTIME_DIR"
source scripts/lib/xvfb.sh
xvfb_demarre "$WORK" "$WORK/xvfb.log"
timeout 180 "$BUILD/melorama" --dir "$WORK/demo" \
  --script demo/fenetres-bureau.sim --journal "$WORK/journal" --captures "$WORK/images"
mkdir -p docs/images
cp "$WORK"/images/*.png docs/images/
ls -1 docs/images/*.png
