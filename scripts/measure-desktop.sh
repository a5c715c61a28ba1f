#!/usr/bin/env bash
# Measures the desktop program on a virtual X server (release build):
# start to visible attach form, idle CPU and resident memory of an attached
# bot over 60 s, and how fast the windows answer while the engine posts a
# long $LISTE reply. Figures are printed; docs/DESKTOP.md keeps them.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh base desktop
BUILD=${BUILD_DIR:-build/release}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build "$BUILD" -j "$(nproc)" --target melorama melorama-fixtures > /dev/null
WORK=$(mktemp -d /tmp/melorama-mesure.XXXXXX)
XPID=""
trap '[ -n "$XPID" ] && kill "$XPID" 2>/dev/null; rm -rf "$WORK"' EXIT
source scripts/lib/xvfb.sh
xvfb_demarre "$WORK" /dev/null
export QT_NO_GLIB=1 XDG_RUNTIME_DIR="$WORK"
"$BUILD/melorama-fixtures" demo "$WORK/d"
cp demo/melorama.ini demo/annonces.txt "$WORK/d/"

echo "== start to visible attach form (5 runs)"
for i in 1 2 3 4 5; do
  t0=$(date +%s%N)
  "$BUILD/melorama" --dir "$WORK/d" --demo 2> /dev/null &
  pid=$!
  until xdotool search --onlyvisible --name "Connexion à la room" > /dev/null 2>&1; do sleep 0.005; done
  t1=$(date +%s%N)
  echo "run $i: $(((t1 - t0) / 1000000)) ms"
  kill "$pid"; wait "$pid" 2> /dev/null || true
done

echo "== idle attached bot over 60 s"
printf 'start\nwait 80\nanswer yes\nconsole quit\n' > "$WORK/idle.sim"
"$BUILD/melorama" --dir "$WORK/d" --script "$WORK/idle.sim" 2> /dev/null &
pid=$!
sleep 15
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
a=$(ticks "$pid"); sleep 60; b=$(ticks "$pid")
hz=$(getconf CLK_TCK)
echo "CPU: $(awk -v d=$((b - a)) -v hz="$hz" 'BEGIN { printf "%.2f", 100 * d / hz / 60 }') % of one core"
echo "resident memory: $(awk '/VmRSS/ {printf "%.1f MB", $2 / 1024}' "/proc/$pid/status") (console open)"
wait "$pid" || true

echo "== windows' answers while the bot posts a long \$LISTE reply"
printf 'start\nwait 6\nmeasure-windows 3\nsay Alice $liste\nmeasure-windows 10\nanswer yes\nconsole quit\n' > "$WORK/liste.sim"
"$BUILD/melorama" --dir "$WORK/d" --script "$WORK/liste.sim" --journal "$WORK/liste.journal" 2> /dev/null
grep -E "WINDOWS|PM Alice" "$WORK/liste.journal" | sed -E 's/(PM Alice .{40}).*/\1.../'

echo "== attached by hand (xdotool), real player, nothing playing, over 60 s"
"$BUILD/melorama" --dir "$WORK/d" --demo 2> /dev/null &
pid=$!
form=$(xdotool search --sync --onlyvisible --name "Connexion à la room" | head -n1)
room=$(xdotool search --sync --onlyvisible --name "Salle de démonstration" | head -n1)
eval "$(xdotool getwindowgeometry --shell "$form")"; FX=$((X + WIDTH / 2)); FY=$((Y + HEIGHT / 2))
eval "$(xdotool getwindowgeometry --shell "$room")"; RX=$((X + 120)); TY=$((Y + 25))
xdotool mousemove "$FX" "$FY" mousedown 1; sleep 0.3; xdotool mousemove "$RX" "$TY"; sleep 0.2
xdotool mousemove "$RX" $((TY + 1)); sleep 0.4; xdotool mouseup 1
sleep 20
a=$(ticks "$pid"); sleep 60; b=$(ticks "$pid")
echo "CPU: $(awk -v d=$((b - a)) -v hz="$hz" 'BEGIN { printf "%.2f", 100 * d / hz / 60 }') % of one core"
echo "resident memory: $(awk '/VmRSS/ {printf "%.1f MB", $2 / 1024}' "/proc/$pid/status") (console open, sound font loaded)"
kill "$pid"; wait "$pid" 2> /dev/null || true
