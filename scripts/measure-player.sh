#!/usr/bin/env bash
# Measures the player of melorama-lecteur (docs/PLAYBACK.md): MIDI rendering speed,
# play() to playing, CPU while an MP3 plays, memory over 100 titles. Takes
# about three minutes: the titles play in real time.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh base player
BUILD=${BUILD_DIR:-build/bench}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMELO_BENCHMARKS=ON -DMELO_TESTS=OFF
cmake --build "$BUILD" -j "$(nproc)" --target melo_mesure_lecteur
"$BUILD/bench/lecteur/melo_mesure_lecteur"
