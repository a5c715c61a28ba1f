#!/usr/bin/env bash
# Measures melorama.exe under Wine (not a test: prints figures, which
# docs/WINDOWS.md keeps): start to a visible attach form, memory with the
# console open, idle CPU of an attached bot (and of its player program) over
# 60 s, how fast the windows answer while the engine posts a long $LISTE
# reply, the executables' sizes.
# One persistent wineserver, Xvfb with openbox, a PulseAudio null sink
# (scripts/lib/wine.sh), all stopped by their PID at the end.
#   MELO_WINDOWS_BUILD (default build/windows, built when melorama.exe is
#   missing), MELO_LINUX_BUILD (default build/dev): melorama-fixtures.
set -euo pipefail
cd "$(dirname "$0")/.."
win=${MELO_WINDOWS_BUILD:-build/windows}
linux=${MELO_LINUX_BUILD:-build/dev}
[ -x "$win/melorama.exe" ] || bash scripts/build-windows.sh "$win" >/dev/null
[ -x "$linux/melorama-fixtures" ] || cmake --build "$linux" --target melorama-fixtures >/dev/null
win=$(realpath "$win"); linux=$(realpath "$linux")
tmp=$(mktemp -d /tmp/melorama-mesure-windows.XXXXXX)
pids=()
source scripts/lib/wine.sh
trap 'wine_arrete; rm -rf "$tmp" || true' EXIT
wine_demarre "$tmp"
d=$tmp/demo
"$linux/melorama-fixtures" demo "$d" >/dev/null
cp demo/melorama.ini demo/annonces.txt "$d/"
ms() { echo $(($(date +%s%N) / 1000000)); }
visible() { xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }
attend() {  # attend NAME: polls every 5 ms for a visible window, 60 s at most
  local i
  for i in $(seq 12000); do visible "$1" && return 0; sleep 0.005; done
  import -window root /tmp/melorama-mesure-echec.png 2>/dev/null || true
  echo "the window $1 never showed (the screen: /tmp/melorama-mesure-echec.png)" >&2; exit 1
}
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
lecteur() {  # the player program of this prefix, if one runs
  local p
  for p in $(pgrep -f 'melorama-lecteur\.exe'); do
    tr '\0' '\n' <"/proc/$p/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" && { echo "$p"; return; }
  done
}
cpu() { awk -v d="$1" -v hz="$hz" 'BEGIN { printf "%.2f", 100 * d / hz / 60 }'; }
hz=$(getconf CLK_TCK)
export LC_NUMERIC=C  # figures with a decimal point

echo "== start to visible attach form (5 runs, wineserver already up)"
for i in 1 2 3 4 5; do
  t0=$(ms)
  (cd "$d" && exec "$wine" "$win/melorama.exe" --dir "$(winpath "$d")" --demo) 2>/dev/null &
  pid=$!
  attend "Connexion à la room"
  echo "run $i: $(($(ms) - t0)) ms"
  # Closing the form ends the program, which closes the room it started.
  xdotool search --onlyvisible --name "Connexion à la room" windowactivate --sync key alt+F4 2>/dev/null
  wait "$pid" || true
done

mesure() {  # mesure LABEL OPTION...: an attached bot with nothing playing, over 60 s
  local quoi=$1; shift
  printf 'start\nwait 90\nanswer yes\nconsole quit\n' >"$tmp/idle.sim"
  (cd "$d" && exec "$wine" "$win/melorama.exe" --dir "$(winpath "$d")" --script "$(winpath "$tmp/idle.sim")" "$@") 2>/dev/null &
  local pid=$! a b lp la lb
  attend "^ Melorama$"  # the console
  sleep 15
  lp=$(lecteur)
  a=$(ticks "$pid"); [ -n "$lp" ] && la=$(ticks "$lp")
  sleep 60
  b=$(ticks "$pid"); [ -n "$lp" ] && lb=$(ticks "$lp")
  echo "$quoi: CPU $(cpu $((b - a))) % of one core;" \
    "resident memory of the Wine process $(awk '/VmRSS/ {printf "%.1f MB", $2 / 1024}' "/proc/$pid/status")" \
    "(private $(awk '/^(Private_Clean|Private_Dirty):/ {s += $2} END {printf "%.1f MB", s / 1024}' "/proc/$pid/smaps_rollup"))"
  [ -n "$lp" ] && echo "  its player program: CPU $(cpu $((lb - la))) % of one core;" \
    "resident memory $(awk '/VmRSS/ {printf "%.1f MB", $2 / 1024}' "/proc/$lp/status")"
  wait "$pid" || true
}
echo "== idle attached bot, console open, over 60 s"
mesure "silent player"
mesure "player program (--player real)" --player real

echo "== windows' answers while the bot posts a long \$LISTE reply"
printf 'start\nwait 6\nmeasure-windows 3\nsay Alice $liste\nmeasure-windows 10\nanswer yes\nconsole quit\n' >"$tmp/liste.sim"
(cd "$d" && "$wine" "$win/melorama.exe" --dir "$(winpath "$d")" --script "$(winpath "$tmp/liste.sim")" \
  --journal "$(winpath "$tmp")\\liste.journal") 2>/dev/null || true
grep -aE "WINDOWS|PM Alice" "$tmp/liste.journal" | sed -E 's/(PM Alice .{40}).*/\1.../'

echo "== sizes"
for f in melorama.exe melorama-lecteur.exe melorama-salle.exe; do echo "$f: $(stat -c %s "$win/$f") bytes"; done
