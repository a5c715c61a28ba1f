#!/usr/bin/env bash
# Measures the catalogue page for the generated 25,000-title library
# (docs/PUBLISHING.md): the list file alone and with the page (build time and
# sizes, Google Benchmark, release build), then in headless Chromium the
# page's load and the time from each key typed to the filtered rows drawn.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh base catalogue
BUILD=${BUILD_DIR:-build/bench}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMELO_BENCHMARKS=ON -DMELO_TESTS=OFF
cmake --build "$BUILD" -j 2 --target melo_bench melorama-sim melorama-fixtures melorama-chiffre
"$BUILD/bench/melo_bench" --benchmark_filter=Publication --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true
DOSSIER=$(mktemp -d /tmp/melo-mesure-catalogue.XXXXXX)
trap 'rm -rf "$DOSSIER"' EXIT
"$BUILD/melorama-fixtures" grande "$DOSSIER/bot"
/usr/bin/python3 tests/publishing/page/navigateur.py --sim "$BUILD/melorama-sim" \
  --chiffre "$BUILD/melorama-chiffre" --dir "$DOSSIER/bot" --images "$DOSSIER/images" --mesure | grep '^MESURE'
