#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, address and undefined-
# behaviour sanitizers) and runs each for SECONDS (default 60), one after the
# other, at the lowest priority. What a run finds stays in the build:
#   build/fuzz/corpus/<target>/      inputs that reach new code (kept between runs)
#   build/fuzz/trouvailles/<target>/ inputs that crashed, with the log of the run
# A finding, once fixed, goes into fuzz/corpus/<target>/ so that the test
# command replays it.
#   fuzz.sh [SECONDS] [TARGET ...]
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDES=${1:-60}
shift || true
bash scripts/install-deps.sh base fuzz
BUILD=${BUILD_DIR:-build/fuzz}
CXX=clang++ cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMELO_SANITIZE=ON \
  -DMELO_FUZZ=ON -DMELO_TESTS=OFF >/dev/null
cibles=("$@")
if ((${#cibles[@]} == 0)); then
  cibles=(id3 mpeg infos-titre profil droits-annonces dechiffre selection chat ftp ftp-reponses)
fi
nice -n 19 cmake --build "$BUILD" -j 2 --target melo-graines-fuzz "${cibles[@]/#/fuzz-}"
"$BUILD/fuzz/melo-graines-fuzz" "$BUILD/graines"
# No fill of new blocks, short allocation stacks and a smaller quarantine:
# the same faults are caught at about twice the executions per second.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:max_malloc_fill_size=0:malloc_context_size=5:quarantine_size_mb=16
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
echec=0
for c in "${cibles[@]}"; do
  mkdir -p "$BUILD/corpus/$c" "$BUILD/trouvailles/$c"
  journal="$BUILD/trouvailles/$c/journal.txt"
  sauvees=()
  [ -d "fuzz/corpus/$c" ] && sauvees=("fuzz/corpus/$c")
  options=()
  # The chat target keeps its bot between inputs: what the bot holds is not a leak.
  [ "$c" = chat ] && options=(-detect_leaks=0)
  # A stored value is read at most 511 characters long: longer inputs test nothing more.
  [ "$c" = dechiffre ] && options=(-max_len=1024)
  echo "== fuzz-$c: $SECONDES s"
  nice -n 19 "$BUILD/fuzz/fuzz-$c" -max_total_time="$SECONDES" -print_final_stats=1 "${options[@]}" \
    -artifact_prefix="$BUILD/trouvailles/$c/" "$BUILD/corpus/$c" "$BUILD/graines/$c" "${sauvees[@]}" \
    >"$journal" 2>&1 &
  pid=$!
  if ! wait "$pid"; then
    echo "fuzz-$c found a fault: see $journal and $BUILD/trouvailles/$c/"
    echec=1
  fi
  # libFuzzer ends without running destructors: the target's scratch folder stays.
  rm -rf "/dev/shm/melo-fuzz-$pid" "${TMPDIR:-/tmp}/melo-fuzz-$pid"
  grep -E '^stat::number_of_executed_units|^stat::average_exec_per_sec|^#[0-9]+ *DONE' "$journal" || true
done
exit $echec
