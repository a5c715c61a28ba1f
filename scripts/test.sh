#!/usr/bin/env bash
# Installs what is missing, builds with the address and undefined-behaviour
# sanitizers, and runs every test (unit tests and scenario transcripts), then
# each further test stage of scripts/test.d/ in name order (real windows,
# real sound, Windows under Wine, ...). Each stage starts and stops the
# services it needs.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
BUILD=${BUILD_DIR:-build/asan}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMELO_SANITIZE=ON
cmake --build "$BUILD" -j "$(nproc)"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$BUILD" --output-on-failure -j "$(nproc)"
export MELO_ASAN_BUILD=$BUILD
for stage in scripts/test.d/*.sh; do
  [ -e "$stage" ] || continue
  echo "== $stage"
  start=$SECONDS
  bash "$stage"
  echo "== $stage passed in $((SECONDS - start)) s"
done
