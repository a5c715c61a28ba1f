#!/usr/bin/env bash
# The Windows pictures of docs/OPERATOR.md: the demonstration script played
# by melorama.exe under Wine (scripts/lib/wine.sh: Xvfb, openbox, French
# locale), each window pictured through WIC as it shows, written to
# docs/images/windows/.
#   MELO_WINDOWS_BUILD (default build/windows), MELO_LINUX_BUILD (default
#   build/dev): melorama-fixtures.
set -euo pipefail
cd "$(dirname "$0")/.."
win=${MELO_WINDOWS_BUILD:-build/windows}
linux=${MELO_LINUX_BUILD:-build/dev}
[ -x "$win/melorama.exe" ] || bash scripts/build-windows.sh "$win" >/dev/null
[ -x "$linux/melorama-fixtures" ] || cmake --build "$linux" --target melorama-fixtures >/dev/null
win=$(realpath "$win"); linux=$(realpath "$linux")
tmp=$(mktemp -d /tmp/melorama-captures-windows.XXXXXX)
pids=()
source scripts/lib/wine.sh
trap 'wine_arrete; rm -rf "$tmp" || true' EXIT
wine_demarre "$tmp"
d=$tmp/demo
"$linux/melorama-fixtures" demo "$d" >/dev/null
cp demo/melorama.ini demo/annonces.txt "$d/"
# No stored directory: the chooser opens first.
sed -i 's/^\[Parametres\]\r\?$/&\nChemin_Data=pas de rep\r/' "$d/melorama.ini"
# A picture of a window is of the screen there, and the windows the console
# opens stay above it: the console and the room are pictured before them.
grep -vE '^capture-window (Controle|SalleDemo)$' demo/fenetres-bureau.sim |
  sed 's/^console verify$/capture-window Controle\ncapture-window SalleDemo\n&/' >"$tmp/fenetres.sim"
(cd "$d" && timeout 300 "$wine" "$win/melorama.exe" --dir "$(winpath "$d")" \
  --script "$(winpath "$tmp/fenetres.sim")" --captures "$(winpath "$tmp")\\images")
mkdir -p docs/images/windows
cp "$tmp"/images/*.png docs/images/windows/
ls -1 docs/images/windows/*.png
