#!/usr/bin/env bash
# The catalogue page in a real browser: melorama-sim publishes a generated
# 25,000-title library with the page switched on to a local FTP server, then
# headless Chromium (Debian's) loads the uploaded page, filters it as one
# types, copies a code, and shows the whole list with scripts off
# (tests/publishing/page/navigateur.py; every process it starts is stopped by
# its id). Pictures: $MELO_IMAGES_CATALOGUE, else a temporary folder.
set -uo pipefail
cd "$(dirname "$0")/../.."
source scripts/lib/etape.sh
etape_debut 30-catalogue
bash scripts/install-deps.sh base catalogue || etape_abandonne "installing the packages of groups base and catalogue"
requiert chromium chromium
BUILD=${MELO_ASAN_BUILD:-build/asan}
cmake --build "$BUILD" -j 2 --target melorama-sim melorama-fixtures melorama-chiffre || etape_abandonne "the build"
DOSSIER=$(mktemp -d /tmp/melo-catalogue.XXXXXX)
trap 'rm -rf "$DOSSIER"' EXIT
"$BUILD/melorama-fixtures" grande "$DOSSIER/bot"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 /usr/bin/python3 tests/publishing/page/navigateur.py \
  --sim "$BUILD/melorama-sim" --chiffre "$BUILD/melorama-chiffre" --dir "$DOSSIER/bot" \
  --images "${MELO_IMAGES_CATALOGUE:-$DOSSIER/images}" "$@" 2>&1 | tee "$DOSSIER/sortie"
st=${PIPESTATUS[0]}
etape_compte "$DOSSIER/sortie"
# A run that died before it could tell a failure still fails.
[ "$st" = 0 ] || grep -q '^FAILED: ' "$DOSSIER/sortie" || echoue "navigateur.py ended with status $st"
etape_fin
