#!/usr/bin/env bash
# The desktop program in real windows on a virtual X server: scripts played
# through --script/--journal, an attach done with the X server's own pointer
# (xdotool), the bad-input exits. The logic itself is tested on the virtual
# clock; these runs are few and short.
set -euo pipefail
BUILD=${MELO_ASAN_BUILD:-build/asan}
BUILD=$(realpath "$BUILD")
ROOT=$(pwd)
[ -x "$BUILD/melorama" ] || { echo "no $BUILD/melorama (Qt missing?)" >&2; exit 1; }
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export QT_NO_GLIB=1
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d /tmp/melorama-xdg.XXXXXX)}
WORK=$(mktemp -d /tmp/melorama-desktop.XXXXXX)
XPID=""
cleanup() {
  [ -n "$XPID" ] && kill "$XPID" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

# Our own X server, stopped by its process id.
source scripts/lib/xvfb.sh
xvfb_demarre "$WORK" "$WORK/xvfb.log"

fail() { echo "FAIL: $*" >&2; exit 1; }
expect() {  # expect JOURNAL PATTERN...
  local j=$1; shift
  for p in "$@"; do grep -qF -- "$p" "$j" || { cat "$j" >&2; fail "missing in journal: $p"; }; done
}
folder() {
  local d="$WORK/$1"
  mkdir -p "$d"
  "$BUILD/melorama-fixtures" test "$d"
  echo "$d"
}

echo "-- bad input"
set +e
"$BUILD/melorama" --bogus 2> "$WORK/err"; st=$?
set -e
[ "$st" = 2 ] && grep -q "unknown option --bogus" "$WORK/err" || fail "unknown option: status $st"
printf 'start\nsay\n' > "$WORK/bad.sim"
set +e
"$BUILD/melorama" --dir "$(folder bad)" --script "$WORK/bad.sim" 2> "$WORK/err"; st=$?
set -e
[ "$st" = 2 ] && grep -q "line 2: say needs a nickname" "$WORK/err" || fail "bad script line: status $st"
set +e
MELO_ATTENTE_MAX=3 timeout 60 "$BUILD/melorama" --dir "$(folder fermee)" --script "$ROOT/tests/desktop/scripts/salle-fermee.sim" \
  --journal "$WORK/fermee.journal" 2> "$WORK/err"; st=$?
set -e
[ "$st" = 3 ] && grep -q "waited 3 s for the connection procedure to return" "$WORK/err" || { cat "$WORK/err"; fail "room gone: status $st"; }

echo "-- start, attach, play, console, boxes, quit"
D=$(folder e2e)
timeout 120 "$BUILD/melorama" --dir "$D" --script "$ROOT/tests/desktop/scripts/bout-en-bout.sim" \
  --journal "$WORK/e2e.journal" --captures "$WORK/captures"
J="$WORK/e2e.journal"
# The same lines as the Windows program's (scripts/test.d/40-windows.sh).
python3 tests/desktop/scripts/compare-journal.py tests/desktop/scripts/bout-en-bout.journal "$J" || fail "journal differs from the expected lines"
expect "$J" "STATE PseudoRobot=" "ROOM (*) Melorama V1.64 lancé (*)" "CHAT Alice  : \$A1" "PLAY data/" "END data/" \
  "BOX Erreur ! | Erreur de commande !" "ROOM Demande bien enregistrée, opr en console" \
  "ROOM (*) Programmation annulée par l'opérateur en console (*)" "STATE ScrollVolume=70" "STATE ValeurVolume=70 %" \
  "STATE Check1=0" "BOX  | Erreur ! il n'y a pas d'annonces !" "ANSWER no" "ANSWER yes" "ROOM Le bot est arrêté ..." "EXIT"
# The missed drop left the bot unattached; it spoke only after the real one.
[ "$(grep -m1 -n 'STATE PseudoRobot=' "$J" | cut -d: -f1)" -lt "$(grep -m1 -n 'ROOM ' "$J" | cut -d: -f1)" ] \
  || fail "the missed drop attached"
grep -q "STATE PseudoRobot=Robot" "$J" || fail "nickname not found"

echo "-- every window the console opens, the chooser through its controls"
D=$(folder fenetres)
printf '[Parametres]\r\nChemin_Data=pas de rep\r\n' > "$D/melorama.ini"
timeout 120 "$BUILD/melorama" --dir "$D" --script "$ROOT/tests/desktop/scripts/fenetres.sim" \
  --journal "$WORK/f.journal" --captures "$WORK/captures"
expect "$WORK/f.journal" "WINDOW DirPathShell open" "SHOW DirPathShell Dir1=data" "SHOW DirPathShell trouve.Enabled=1" \
  "WINDOW DirPathShell closed" "SHOW TesteMP3 numero=A1" "WINDOW TesteMP3 closed" "SHOW VisuTitres ListeFichiers(2)=A02    Café" \
  "ROOM Demande bien enregistrée, opr en console" "SHOW VisuTitres ListeFichiers.ListCount=0" \
  "SHOW Annonces Listedesannonces(1)=Bonne soirée à tous" "SHOW DroitsOp Listowners(1)=Alice" "WINDOW Aidedroits open" \
  "SHOW pref Text1=Bonjour \$N !" "WINDOW pref closed" "WINDOW AideFr open" "EXIT"
python3 tests/desktop/scripts/compare-journal.py tests/desktop/scripts/fenetres.journal "$WORK/f.journal" || fail "journal differs from the expected lines"
grep -q "Chemin_Data=$D/data" "$D/melorama.ini" || fail "the chosen folder was not kept"
grep -q "Alice" "$D/rights.txt" || fail "rights.txt not written"
# The list server saved from its window, encrypted; the password nowhere in clear.
grep -q "^DefinitionListes=[0-9A-F]*#[0-9A-F]*#[0-9A-F]*#http://www.exemple.org/listes#listes" "$D/melorama.ini" \
  || fail "the list server was not saved"
! grep -rq "s3cret" "$D" "$WORK/f.journal" || fail "the password was written in clear"

echo "-- attach with the X server's pointer"
D=$(folder xdotool)
timeout 120 "$BUILD/melorama" --dir "$D" --script "$ROOT/tests/desktop/scripts/attache-xdotool.sim" \
  --journal "$WORK/x.journal" &
PROG=$!
form=$(xdotool search --sync --onlyvisible --name "Connexion à la room" | head -n1)
room=$(xdotool search --sync --onlyvisible --name "Salle de démonstration" | head -n1)
eval "$(xdotool getwindowgeometry --shell "$form")"; FX=$((X + WIDTH / 2)); FY=$((Y + HEIGHT / 2))
eval "$(xdotool getwindowgeometry --shell "$room")"; RX=$((X + 120)); TY=$((Y + 25)); CY=$((Y + 160))
drag() { xdotool mousemove "$FX" "$FY" mousedown 1; sleep 0.3; xdotool mousemove "$RX" "$1"; sleep 0.2
         xdotool mousemove "$RX" $(($1 + 1)); sleep 0.4; xdotool mouseup 1; }
drag "$CY"   # over the chat text: no attach, the form stays
sleep 1
xdotool search --onlyvisible --name "Connexion à la room" > /dev/null || fail "a drop on the chat attached"
drag "$TY"   # on the title strip
wait "$PROG" || fail "program exit status $?"
expect "$WORK/x.journal" "ROOM (*) Melorama V1.64 lancé (*)" "STATE PseudoRobot=Robot" "EXIT"
[ "$(grep -c 'lancé' "$WORK/x.journal")" = 1 ] || fail "more than one start line"
echo "desktop: all real-window runs passed"
