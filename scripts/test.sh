#!/usr/bin/env bash
# Installs what is missing, builds with the address and undefined-behaviour
# sanitizers, and runs every test (unit tests and scenario transcripts), then
# each further test stage of scripts/test.d/ in name order (real windows,
# real sound, Windows under Wine, ...). Each stage starts and stops the
# services it needs. A failure never stops the run: every stage runs, and the
# last lines sum up the stages and the test counts; the status is non-zero
# when anything failed.
set -uo pipefail
cd "$(dirname "$0")/.."
debut=$SECONDS
# Qt wants a private runtime folder; a CI runner or a root shell has none.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  export XDG_RUNTIME_DIR=$(mktemp -d /tmp/melorama-xdg.XXXXXX)
  trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
fi
resume=()
echecs=0
ctest_reussis=0
ctest_echecs=0
verif_reussies=0
verif_echouees=0
note() {  # note NAME STATUS SECONDS
  local etat=passed
  [ "$2" = 0 ] || { etat=FAILED; echecs=$((echecs + 1)); }
  resume+=("$1 $etat ($3 s)")
}
fin() {
  local IFS=,; echo "== summary: ${resume[*]}; ctest $ctest_reussis passed, $ctest_echecs failed; $((SECONDS - debut)) s in all"
  # The whole run's tests and checks, in the plain form CI reads.
  echo "total: $((ctest_reussis + verif_reussies)) passed, $((ctest_echecs + verif_echouees)) failed"
  [ "$echecs" -eq 0 ]
  exit
}

if ! bash scripts/install-deps.sh; then
  note install-deps 1 $((SECONDS - debut))
  fin
fi
BUILD=${BUILD_DIR:-build/asan}
s=$SECONDS
sortie=$(mktemp /tmp/melorama-build.XXXXXX)
if ! { cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMELO_SANITIZE=ON &&
       cmake --build "$BUILD" -j "$(nproc)" 2>&1 | tee "$sortie"; }; then
  note build 1 $((SECONDS - s))
  fin
fi
# Nothing to read past: a warning is a fault to mend.
avertissements=$(grep -c 'warning:' "$sortie")
rm -f "$sortie"
note "build ($avertissements warnings)" "$avertissements" $((SECONDS - s))
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
s=$SECONDS
sortie=$(mktemp /tmp/melorama-ctest.XXXXXX)
ctest --test-dir "$BUILD" --output-on-failure -j "$(nproc)" 2>&1 | tee "$sortie"
st=${PIPESTATUS[0]}
# "100% tests passed, 0 tests failed out of 371"
if read -r total ctest_echecs < <(sed -n 's/.* tests passed, \([0-9]*\) tests failed out of \([0-9]*\).*/\2 \1/p' "$sortie"); then
  ctest_reussis=$((total - ctest_echecs))
fi
rm -f "$sortie"
[ "$st" = 0 ] || [ "$ctest_echecs" -gt 0 ] || ctest_echecs=1
note ctest "$st" $((SECONDS - s))
export MELO_ASAN_BUILD=$BUILD
for stage in scripts/test.d/*.sh; do
  [ -e "$stage" ] || continue
  nom=$(basename "$stage" .sh)
  echo "== $stage"
  s=$SECONDS
  sortie=$(mktemp /tmp/melorama-stage.XXXXXX)
  bash "$stage" 2>&1 | tee "$sortie"
  st=${PIPESTATUS[0]}
  # A stage's last line counts its checks; one that could not say fails as one.
  r=0 e=0
  if read -r r e < <(sed -n "s/^$nom: \([0-9]*\) passed, \([0-9]*\) failed$/\1 \2/p" "$sortie" | tail -n 1); then
    verif_reussies=$((verif_reussies + r))
    verif_echouees=$((verif_echouees + e))
  fi
  [ "$st" = 0 ] || [ "$e" -gt 0 ] || verif_echouees=$((verif_echouees + 1))
  rm -f "$sortie"
  echo "== $stage $([ "$st" = 0 ] && echo passed || echo "FAILED (status $st)") in $((SECONDS - s)) s"
  note "$nom" "$st" $((SECONDS - s))
done
fin
