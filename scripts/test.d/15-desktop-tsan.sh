#!/usr/bin/env bash
# The desktop program's threads under ThreadSanitizer: the real-clock loop,
# the window operations called from another thread, and a whole script in
# the real windows on a virtual X server. Any data race fails the stage.
set -uo pipefail
source scripts/lib/etape.sh
etape_debut 15-desktop-tsan
requiert Xvfb xvfb
BUILD=${MELO_TSAN_BUILD:-build/tsan}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMELO_TSAN=ON > /dev/null &&
  cmake --build "$BUILD" -j "$(nproc)" --target melorama melorama-fixtures test_boucle_qt test_desktop_salle test_bureau ||
  etape_abandonne "the ThreadSanitizer build"
BUILD=$(realpath "$BUILD")
ROOT=$(pwd)
# Qt's libraries are not instrumented: what they do inside themselves is not
# watched; every hand-over of ours goes through a standard mutex (Guichet),
# which the sanitizer sees.
export TSAN_OPTIONS="halt_on_error=1 exitcode=66 second_deadlock_stack=1 ignore_noninstrumented_modules=1"
export QT_NO_GLIB=1
WORK=$(mktemp -d /tmp/melorama-tsan.XXXXXX)
XPID=""
trap '[ -n "$XPID" ] && kill "$XPID" 2>/dev/null; rm -rf "$WORK"' EXIT
export XDG_RUNTIME_DIR="$WORK"
# A real X server, not Qt's offscreen platform: the windows' calls then do
# what they do for an operator (offscreen warns it cannot raise or size them).
source scripts/lib/xvfb.sh
xvfb_demarre "$WORK" /dev/null
export QT_QPA_PLATFORM=xcb
for t in desktop/test_boucle_qt desktop_salle/test_desktop_salle desktop/test_bureau; do
  verifie "$(basename "$t") under ThreadSanitizer" "$BUILD/tests/$t" --gtest_brief=1
done

mkdir -p "$WORK/d"
"$BUILD/melorama-fixtures" test "$WORK/d"
timeout 180 "$BUILD/melorama" --dir "$WORK/d" --script "$ROOT/tests/desktop/scripts/bout-en-bout.sim" \
  --journal "$WORK/journal"; st=$?
[ "$st" = 0 ] || cat "$WORK/journal"
verifie "bout-en-bout.sim in real windows under ThreadSanitizer (status $st)" \
  eval '[ "$st" = 0 ] && grep -q "EXIT" "$WORK/journal"'
etape_fin
