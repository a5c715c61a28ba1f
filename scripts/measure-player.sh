#!/usr/bin/env bash
# Measures the player of melorama-lecteur (docs/PLAYBACK.md): MIDI rendering
# speed, play() to playing, CPU while an MP3 plays, memory over 100 titles;
# then the bot and its player program together while an MP3 plays, with a
# PulseAudio null sink. Takes about four minutes: titles play in real time.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh base player
BUILD=${BUILD_DIR:-build/bench}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMELO_BENCHMARKS=ON -DMELO_TESTS=OFF
cmake --build "$BUILD" -j "$(nproc)" --target melo_mesure_lecteur melorama-sim melorama-lecteur melorama-fixtures
"$BUILD/bench/lecteur/melo_mesure_lecteur"

WORK=$(mktemp -d /tmp/melorama-mesure.XXXXXX)
PULSEPID=""
trap '[ -n "$PULSEPID" ] && kill "$PULSEPID"; rm -rf "$WORK"' EXIT
source scripts/lib/pulse.sh
pulse_demarre "$WORK"
"$BUILD/melorama-fixtures" demo "$WORK/demo"
# The longest MP3 of the demonstration, alone in directory M.
mkdir -p "$WORK/un/data/M"
cp "$(ls -S "$WORK"/demo/data/*/*.mp3 | head -n1)" "$WORK/un/data/M/"
python3 scripts/lib/cpu_lecture.py "$BUILD/melorama-sim" "$WORK/un"
