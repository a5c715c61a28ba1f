#!/usr/bin/env bash
# Runs one scenario script and compares its transcript with NAME.expected.
#   scenario.sh SCRIPT BUILD_DIR
# The run folder gets the generated "test" library (unless NAME.d/nolib
# exists) and the files of NAME.d/. With MELO_REGEN=1 the expected transcript
# is rewritten instead of compared.
set -euo pipefail
script=$(realpath "$1")
build=$(realpath "$2")
base=${script%.sim}
expected=$base.expected
dir=$(mktemp -d /tmp/melorama-scenario.XXXXXX)
trap 'rm -rf "$dir"' EXIT
if [ ! -e "$base.d/nolib" ]; then
  "$build/melorama-fixtures" test "$dir"
fi
if [ -d "$base.d" ]; then
  (cd "$base.d" && find . -mindepth 1 -maxdepth 1 ! -name nolib -exec cp -r {} "$dir/" \;)
fi
seed=1
[ -f "$base.seed" ] && seed=$(cat "$base.seed")
set +e
(cd "$dir" && "$build/melorama-sim" --dir "$dir" --seed "$seed" "$script") > "$dir/.transcript" 2> "$dir/.errors"
status=$?
set -e
if [ "$status" -ne 0 ]; then
  echo "melorama-sim exited with $status" >&2
  cat "$dir/.errors" >&2
  exit 1
fi
if [ "${MELO_REGEN:-}" = 1 ]; then
  cp "$dir/.transcript" "$expected"
  echo "rewrote $expected"
  exit 0
fi
if [ ! -f "$expected" ]; then
  echo "no $expected; transcript was:" >&2
  cat "$dir/.transcript" >&2
  exit 1
fi
diff -u "$expected" "$dir/.transcript"
