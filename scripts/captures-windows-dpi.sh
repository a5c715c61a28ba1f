#!/usr/bin/env bash
# The Windows program at 100 %, 150 % and 200 % (Wine's LogPixels 96, 144
# and 192): the attach form, a dialog, the console and the demonstration
# room pictured through WIC as they show, written to
# docs/images/windows/dpi/NAME-DPI.png, to be looked at (docs/WINDOWS.md).
#   MELO_WINDOWS_BUILD (default build/windows): melorama.exe and
#   melorama-fixtures.exe (its test library and hand need no MP3 encoder).
set -euo pipefail
cd "$(dirname "$0")/.."
win=${MELO_WINDOWS_BUILD:-build/windows}
[ -x "$win/melorama.exe" ] || bash scripts/build-windows.sh "$win" >/dev/null
win=$(realpath "$win")
tmp=$(mktemp -d /tmp/melorama-captures-dpi.XXXXXX)
pids=()
source scripts/lib/wine.sh
trap 'wine_arrete; rm -rf "$tmp" || true' EXIT
# 200 % of the console is taller than 768 pixels.
MELO_ECRAN=2560x1600x24 wine_demarre "$tmp"
d=$tmp/prog
"$wine" "$win/melorama-fixtures.exe" test "$(winpath "$tmp")\\prog" >/dev/null
"$wine" "$win/melorama-fixtures.exe" curseur "$(winpath "$tmp")\\prog" >/dev/null
cp demo/melorama.ini demo/annonces.txt "$d/"
cat >"$tmp/dpi.sim" <<'SIM'
nick Robot
capture-window ConnexMan
start
wait 1
console preferences
wait 1
capture-window pref
preferences cancel
capture-window Controle
capture-window SalleDemo
answer yes
console quit
SIM
out=docs/images/windows/dpi
mkdir -p "$out"
for dpi in 96 144 192; do
  "$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
  # Wine's desktop keeps the scale it started with: a new one for each.
  /usr/lib/wine/wineserver64 -k 2>/dev/null || true
  rm -rf "$tmp/images"
  (cd "$d" && timeout 300 "$wine" "$win/melorama.exe" --dir "$(winpath "$d")" \
    --script "$(winpath "$tmp/dpi.sim")" --captures "$(winpath "$tmp")\\images")
  for f in "$tmp"/images/*.png; do cp "$f" "$out/$(basename "$f" .png)-$dpi.png"; done
done
ls -1 "$out"/*.png
