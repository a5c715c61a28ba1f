#!/usr/bin/env bash
# Makes the Windows packages from a cross build (scripts/build-windows.sh):
#   package-windows.sh [BUILD_DIR]   (default build/windows)
# writes dist/melorama-VERSION-win64.zip (Python's zipfile: UTF-8 names
# flagged) and dist/melorama-VERSION-setup.exe (NSIS, packaging/windows/).
# They hold melorama.exe and its player program melorama-lecteur.exe when the
# build has them, melorama-salle.exe, the hand pointer H_MOVE.CUR and the
# demonstration library demo\data that `melorama.exe --demo` plays (both
# written by melorama-fixtures of a Linux build: MELO_LINUX_BUILD, else the
# first of build/release, build/asan and build/dev that is configured, else a
# new build/dev, which the script says it makes) and the read-me LISEZMOI.txt.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=$(realpath "${1:-build/windows}")
linux=${MELO_LINUX_BUILD:-}
if [ -z "$linux" ]; then
  for l in build/release build/asan build/dev; do [ -f "$l/build.ninja" ] && { linux=$l; break; }; done
fi
if [ -z "$linux" ]; then
  linux=build/dev
  echo "notice: no Linux build to write the hand pointer and the demonstration's titles: making one in $linux (a few minutes)"
fi
command -v makensis >/dev/null || bash scripts/install-deps.sh windows >/dev/null

version=$(sed -n 's/.*VersionProgramme = "\([^"]*\)".*/\1/p' src/app/Melorama.h)
[ -n "$version" ] || { echo "package-windows.sh: no VersionProgramme in src/app/Melorama.h" >&2; exit 1; }
[ -f "$build/melorama-salle.exe" ] || { echo "package-windows.sh: $build/melorama-salle.exe missing (scripts/build-windows.sh)" >&2; exit 1; }
# Built even when present: an older tool may lack the demonstration library.
[ -f "$linux/build.ninja" ] || cmake -S . -B "$linux" -G Ninja >/dev/null
cmake --build "$linux" --target melorama-fixtures >/dev/null

tmp=$(mktemp -d /tmp/melorama-paquet.XXXXXX)
trap 'rm -rf "$tmp"' EXIT
contenu=$tmp/melorama-$version
mkdir -p "$contenu"
nsis=()
if [ -f "$build/melorama.exe" ]; then
  [ -f "$build/melorama-lecteur.exe" ] || { echo "package-windows.sh: $build/melorama-lecteur.exe missing" >&2; exit 1; }
  cp "$build/melorama.exe" "$build/melorama-lecteur.exe" "$contenu/"
  nsis+=(-DAVEC_MELORAMA)
else
  echo "notice: $build/melorama.exe is not built yet: the packages hold the rest without it"
fi
cp "$build/melorama-salle.exe" "$contenu/"
"$linux/melorama-fixtures" curseur "$contenu"
"$linux/melorama-fixtures" decouverte "$contenu/demo"
# Notepad reads UTF-8 surely with its mark, and wants CR LF on older systems.
printf '\xef\xbb\xbf' >"$contenu/LISEZMOI.txt"
sed -e "s/@VERSION@/$version/g" -e 's/$/\r/' packaging/windows/LISEZMOI.txt >>"$contenu/LISEZMOI.txt"

mkdir -p dist
zip=dist/melorama-$version-win64.zip
setup=dist/melorama-$version-setup.exe
rm -f "$zip" "$setup"
python3 - "$tmp" "melorama-$version" "$root/$zip" <<'PY'
import os, sys, zipfile
base, dossier, sortie = sys.argv[1:]
with zipfile.ZipFile(sortie, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
    for haut, reps, fichiers in os.walk(os.path.join(base, dossier)):
        reps.sort()
        for nom in sorted(fichiers):
            chemin = os.path.join(haut, nom)
            z.write(chemin, os.path.relpath(chemin, base).replace(os.sep, "/"))
PY
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DSOURCE="$contenu" -DSORTIE="$root/$setup" "${nsis[@]}" \
  packaging/windows/melorama.nsi >"$tmp/makensis.log" || { cat "$tmp/makensis.log" >&2; exit 1; }
for f in "$zip" "$setup"; do echo "$f: $(stat -c %s "$f") bytes"; done
