#!/usr/bin/env bash
# The catalogue page in a real browser: melorama-sim publishes a generated
# 25,000-title library with the page switched on to a local FTP server, then
# headless Chromium (Debian's) loads the uploaded page, filters it as one
# types, copies a code, and shows the whole list with scripts off
# (tests/publishing/page/navigateur.py; every process it starts is stopped by
# its id). Pictures: $MELO_IMAGES_CATALOGUE, else a temporary folder.
set -euo pipefail
cd "$(dirname "$0")/../.."
bash scripts/install-deps.sh base catalogue
BUILD=${MELO_ASAN_BUILD:-build/asan}
cmake --build "$BUILD" -j 2 --target melorama-sim melorama-fixtures melorama-chiffre
DOSSIER=$(mktemp -d /tmp/melo-catalogue.XXXXXX)
trap 'rm -rf "$DOSSIER"' EXIT
"$BUILD/melorama-fixtures" grande "$DOSSIER/bot"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 /usr/bin/python3 tests/publishing/page/navigateur.py \
  --sim "$BUILD/melorama-sim" --chiffre "$BUILD/melorama-chiffre" --dir "$DOSSIER/bot" \
  --images "${MELO_IMAGES_CATALOGUE:-$DOSSIER/images}" "$@"
