#!/usr/bin/env bash
# The player's soak: the desktop program with the real player, attached to
# its demonstration room under a private X server, in automatic mode on the
# "endurance" library (80 short titles of every format, some damaged), for
# SECONDS (default 7200). Reports titles played, the longest gap between two
# titles, restarts of the player program, memory and CPU of both processes.
#   scripts/soak-player.sh [SECONDS] [BUILD]     (BUILD: default build/rel)
# A sound device is given by a private PulseAudio with a null sink; with
# SOAK_SANS_PULSE=1 the player uses its silent output instead.
set -euo pipefail
SECONDS_SOAK=${1:-7200}
BUILD=$(realpath "${2:-build/rel}")
ROOT=$(cd "$(dirname "$0")/.." && pwd)
for p in melorama melorama-lecteur melorama-fixtures; do
  [ -x "$BUILD/$p" ] || { echo "soak: no $BUILD/$p (build it first)" >&2; exit 1; }
done
WORK=$(mktemp -d /tmp/melorama-soak.XXXXXX)
XPID="" PULSEPID=""
cleanup() {
  [ -n "$XPID" ] && kill "$XPID" 2>/dev/null || true
  [ -n "$PULSEPID" ] && kill "$PULSEPID" 2>/dev/null || true
  [ -z "${SOAK_GARDE:-}" ] && rm -rf "$WORK"
}
trap cleanup EXIT
export QT_NO_GLIB=1
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$WORK}
source "$ROOT/scripts/lib/xvfb.sh"
source "$ROOT/scripts/lib/pulse.sh"
xvfb_demarre "$WORK" "$WORK/xvfb.log"
[ -z "${SOAK_SANS_PULSE:-}" ] && pulse_demarre "$WORK"
"$BUILD/melorama-fixtures" endurance "$WORK/bot"
python3 "$ROOT/scripts/lib/endurance.py" "$BUILD/melorama" "$WORK/bot" "$SECONDS_SOAK" "$WORK"
