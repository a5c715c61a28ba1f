#!/usr/bin/env bash
# Installs what is missing, builds, and shows the bot at work: the scenario
# runner plays the demonstration scenario on a freshly generated library.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
BUILD=${BUILD_DIR:-build/release}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$BUILD" -j "$(nproc)"
DEMO=$(mktemp -d /tmp/melorama-demo.XXXXXX)
"$BUILD/melorama-fixtures" demo "$DEMO"
cp demo/melorama.ini demo/annonces.txt "$DEMO/"
echo "# demonstration folder: $DEMO"
"$BUILD/melorama-sim" --dir "$DEMO" --seed 7 demo/demo.sim
