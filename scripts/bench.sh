#!/usr/bin/env bash
# Builds the benchmarks in release mode and runs every one of them.
# Arguments are passed to the benchmark executable, for instance
#   scripts/bench.sh --benchmark_filter=Bibliotheque
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
BUILD=${BUILD_DIR:-build/bench}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMELO_BENCHMARKS=ON -DMELO_TESTS=OFF
cmake --build "$BUILD" -j "$(nproc)" --target melo_bench
exec "$BUILD/bench/melo_bench" "$@"
