#!/usr/bin/env bash
# The player's soak under Wine: melorama.exe with its player program
# melorama-lecteur.exe (MCI), attached to the demonstration room, in automatic
# mode on the "endurance" library (80 short titles of every format, some
# damaged) for SECONDS (default 300). Reports what scripts/soak-player.sh
# reports on Linux (scripts/lib/endurance.py): titles played, the longest gap
# between two titles, restarts of the player program, memory and CPU of both
# processes (resident memory of the Wine processes, Wine's libraries included).
#   scripts/soak-windows.sh [SECONDS] [WINDOWS_BUILD]   (default build/windows)
# MELO_LINUX_BUILD (default build/dev): a Linux build with melorama-fixtures.
# Wine's MIDI sequencer never plays: each MIDI title fails as a stuck title
# and the player program is replaced. SOAK_SANS_MIDI=1 leaves them out of the
# library, so that one player program lives through the run (its memory over
# many titles).
# Services (scripts/lib/wine.sh), stopped by their PID at the end: Xvfb with
# openbox, a PulseAudio null sink, a Wine prefix with its wineserver.
set -euo pipefail
secondes=${1:-300}
win=$(realpath "${2:-build/windows}")
root=$(cd "$(dirname "$0")/.." && pwd)
linux=$(realpath "${MELO_LINUX_BUILD:-$root/build/dev}")
for p in melorama.exe melorama-lecteur.exe melorama-salle.exe; do
  [ -f "$win/$p" ] || { echo "soak-windows: no $win/$p (scripts/build-windows.sh)" >&2; exit 1; }
done
[ -x "$linux/melorama-fixtures" ] || cmake --build "$linux" --target melorama-fixtures >/dev/null

tmp=$(mktemp -d /tmp/melorama-soak-windows.XXXXXX)
pids=()
source "$root/scripts/lib/wine.sh"
arrete() {
  wine_arrete
  [ -z "${SOAK_GARDE:-}" ] && rm -rf "$tmp"
  return 0
}
trap arrete EXIT
wine_demarre "$tmp"
"$linux/melorama-fixtures" endurance "$tmp/bot" >/dev/null
[ -n "${SOAK_SANS_MIDI:-}" ] && find "$tmp/bot/data" -iname '*.mid' -delete
# melorama.exe starts melorama-salle.exe and melorama-lecteur.exe from its
# own folder; Wine takes the paths of the command line on its Z: drive.
cd "$tmp"
SOAK_LANCEUR=$wine python3 "$root/scripts/lib/endurance.py" "$win/melorama.exe" "$tmp/bot" "$secondes" "$tmp"
