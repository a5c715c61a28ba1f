#!/usr/bin/env bash
# Cross-builds the Windows programs and their tests with mingw-w64.
#   build-windows.sh [DIR]   (default build/windows)
# GoogleTest is built first from the sources Debian ships (libgtest-dev) into
# DIR/gtest; the programs are linked statically (no DLL beside the .exe).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build/windows}
mkdir -p "$dir"
dir=$(realpath "$dir")
toolchain=$PWD/cmake/mingw-w64.cmake
jobs=${MELO_JOBS:-2}
if [ ! -f "$dir/gtest/lib/cmake/GTest/GTestConfig.cmake" ]; then
  cmake -S /usr/src/googletest -B "$dir/gtest-build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$dir/gtest" -Dgtest_disable_pthreads=OFF >/dev/null
  cmake --build "$dir/gtest-build" -j "$jobs"
  cmake --install "$dir/gtest-build" >/dev/null
fi
cmake -S . -B "$dir" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
  -DGTest_DIR="$dir/gtest/lib/cmake/GTest" >/dev/null
cmake --build "$dir" -j "$jobs"
