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
exec 5> "$WORK/display"
Xvfb -displayfd 5 -screen 0 1920x1080x24 -nolisten tcp > "$WORK/xvfb.log" 2>&1 &
XPID=$!
for _ in $(seq 100); do [ -s "$WORK/display" ] && break; sleep 0.1; done
DISPLAY=":$(head -n1 "$WORK/display")" timeout 180 "$BUILD/melorama" --dir "$WORK/demo" \
  --script demo/fenetres-bureau.sim --journal "$WORK/journal" --captures "$WORK/images"
mkdir -p docs/images
cp "$WORK"/images/*.png docs/images/
ls -1 docs/images/*.png
