#!/usr/bin/env bash
# The media player in real time on the real backend (Qt Multimedia on
# GStreamer, FluidSynth for MIDI) with short generated titles. No sound card
# is needed: GStreamer then plays into a silent output that keeps real time.
set -euo pipefail
BUILD=${MELO_ASAN_BUILD:-build/asan}
cmake --build "$BUILD" -j 2 --target test_lecteur_qt
# GStreamer and GLib keep their registries and types for the life of the
# process: leak reports would be theirs. docs/PLAYBACK.md has the leak check.
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 "$BUILD/tests/test_lecteur_qt"
