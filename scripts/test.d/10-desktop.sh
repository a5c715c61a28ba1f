#!/usr/bin/env bash
# The desktop program in real windows on a virtual X server: scripts played
# through --script/--journal, an attach done with the X server's own pointer
# (xdotool), the bad-input exits. The logic itself is tested on the virtual
# clock; these runs are few and short.
set -uo pipefail
source scripts/lib/etape.sh
etape_debut 10-desktop
BUILD=${MELO_ASAN_BUILD:-build/asan}
BUILD=$(realpath "$BUILD")
ROOT=$(pwd)
requiert Xvfb xvfb
requiert xdotool xdotool
[ -x "$BUILD/melorama" ] || etape_abandonne "no $BUILD/melorama: Qt was missing at configure time (install qt6-base-dev, scripts/install-deps.sh desktop)"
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

expect() {  # expect WHAT JOURNAL PATTERN...: one check
  local quoi=$1 j=$2 manque=""; shift 2
  for p in "$@"; do grep -qF -- "$p" "$j" 2>/dev/null || manque+=" [$p]"; done
  [ -z "$manque" ] && { reussit "$quoi"; return; }
  cat "$j" 2>/dev/null
  echoue "$quoi: missing in the journal:$manque"
}
compare() {  # compare WHAT EXPECTED JOURNAL
  verifie "$1: the journal has the expected lines ($2)" python3 tests/desktop/scripts/compare-journal.py "$2" "$3"
}
folder() {
  local d="$WORK/$1"
  mkdir -p "$d"
  "$BUILD/melorama-fixtures" test "$d"
  echo "$d"
}

echo "-- bad input"
"$BUILD/melorama" --bogus 2> "$WORK/err"; st=$?
verifie "an unknown option: status 2 and a message (status $st)" \
  eval '[ "$st" = 2 ] && grep -q "unknown option --bogus" "$WORK/err"'
printf 'start\nsay\n' > "$WORK/bad.sim"
"$BUILD/melorama" --dir "$(folder bad)" --script "$WORK/bad.sim" 2> "$WORK/err"; st=$?
verifie "a bad script line: status 2 and its line (status $st)" \
  eval '[ "$st" = 2 ] && grep -q "line 2: say needs a nickname" "$WORK/err"'
MELO_ATTENTE_MAX=3 timeout 60 "$BUILD/melorama" --dir "$(folder fermee)" --script "$ROOT/tests/desktop/scripts/salle-fermee.sim" \
  --journal "$WORK/fermee.journal" 2> "$WORK/err"; st=$?
[ "$st" = 3 ] || cat "$WORK/err"
verifie "the room gone during the connection: status 3 and why (status $st)" \
  eval '[ "$st" = 3 ] && grep -q "waited 3 s for the connection procedure to return" "$WORK/err"'

echo "-- start, attach, play, console, boxes, quit"
D=$(folder e2e)
verifie "bout-en-bout.sim: the program ran to its end" timeout 120 "$BUILD/melorama" --dir "$D" \
  --script "$ROOT/tests/desktop/scripts/bout-en-bout.sim" --journal "$WORK/e2e.journal" --captures "$WORK/captures"
J="$WORK/e2e.journal"
# The same lines as the Windows program's (scripts/test.d/40-windows.sh).
compare bout-en-bout.sim tests/desktop/scripts/bout-en-bout.journal "$J"
expect "bout-en-bout.sim: attach, play, console, boxes, quit" "$J" "STATE PseudoRobot=" "ROOM (*) Melorama V1.64 lancé (*)" "CHAT Alice  : \$A1" "PLAY data/" "END data/" \
  "BOX Erreur ! | Erreur de commande !" "ROOM Demande bien enregistrée, opr en console" \
  "ROOM (*) Programmation annulée par l'opérateur en console (*)" "STATE ScrollVolume=70" "STATE ValeurVolume=70 %" \
  "STATE Check1=0" "BOX  | Erreur ! il n'y a pas d'annonces !" "ANSWER no" "ANSWER yes" "ROOM Le bot est arrêté ..." "EXIT"
# The missed drop left the bot unattached; it spoke only after the real one.
verifie "bout-en-bout.sim: the missed drop did not attach" \
  eval '[ "$(grep -m1 -n "STATE PseudoRobot=" "$J" | cut -d: -f1)" -lt "$(grep -m1 -n "ROOM " "$J" | cut -d: -f1)" ]'
verifie "bout-en-bout.sim: the nickname was found" grep -q "STATE PseudoRobot=Robot" "$J"

echo "-- every window the console opens, the chooser through its controls"
D=$(folder fenetres)
printf '[Parametres]\r\nChemin_Data=pas de rep\r\n' > "$D/melorama.ini"
verifie "fenetres.sim: the program ran to its end" timeout 120 "$BUILD/melorama" --dir "$D" \
  --script "$ROOT/tests/desktop/scripts/fenetres.sim" --journal "$WORK/f.journal" --captures "$WORK/captures"
expect "fenetres.sim: every window the console opens" "$WORK/f.journal" "WINDOW DirPathShell open" "SHOW DirPathShell Dir1=data" "SHOW DirPathShell trouve.Enabled=1" \
  "WINDOW DirPathShell closed" "SHOW TesteMP3 numero=A1" "WINDOW TesteMP3 closed" "SHOW VisuTitres ListeFichiers(2)=A02    Café" \
  "ROOM Demande bien enregistrée, opr en console" "SHOW VisuTitres ListeFichiers.ListCount=0" \
  "SHOW Annonces Listedesannonces(1)=Bonne soirée à tous" "SHOW DroitsOp Listowners(1)=Alice" "WINDOW Aidedroits open" \
  "SHOW pref Text1=Bonjour \$N !" "WINDOW pref closed" "WINDOW AideFr open" "EXIT"
compare fenetres.sim tests/desktop/scripts/fenetres.journal "$WORK/f.journal"
verifie "fenetres.sim: the chosen folder was kept" grep -q "Chemin_Data=$D/data" "$D/melorama.ini"
verifie "fenetres.sim: rights.txt written" grep -q "Alice" "$D/rights.txt"
# The list server saved from its window, encrypted; the password nowhere in clear.
verifie "fenetres.sim: the list server was saved" \
  grep -q "^DefinitionListes=[0-9A-F]*#[0-9A-F]*#[0-9A-F]*#http://www.exemple.org/listes#listes" "$D/melorama.ini"
verifie "fenetres.sim: the password is nowhere in clear" eval '! grep -rq "s3cret" "$D" "$WORK/f.journal"'

echo "-- attach with the X server's pointer"
D=$(folder xdotool)
timeout 120 "$BUILD/melorama" --dir "$D" --script "$ROOT/tests/desktop/scripts/attache-xdotool.sim" \
  --journal "$WORK/x.journal" &
PROG=$!
form=$(timeout 60 xdotool search --sync --onlyvisible --name "Connexion à la room" | head -n1)
room=$(timeout 60 xdotool search --sync --onlyvisible --name "Salle de démonstration" | head -n1)
if [ -z "$form" ] || [ -z "$room" ]; then
  kill "$PROG" 2>/dev/null
  wait "$PROG"
  etape_abandonne "the attach form and the room did not show within 60 s"
fi
eval "$(xdotool getwindowgeometry --shell "$form")"; FX=$((X + WIDTH / 2)); FY=$((Y + HEIGHT / 2))
eval "$(xdotool getwindowgeometry --shell "$room")"; RX=$((X + 120)); TY=$((Y + 25)); CY=$((Y + 160))
drag() { xdotool mousemove "$FX" "$FY" mousedown 1; sleep 0.3; xdotool mousemove "$RX" "$1"; sleep 0.2
         xdotool mousemove "$RX" $(($1 + 1)); sleep 0.4; xdotool mouseup 1; }
drag "$CY"   # over the chat text: no attach, the form stays
sleep 1
verifie "a drop on the chat text does not attach" eval 'xdotool search --onlyvisible --name "Connexion à la room" >/dev/null'
drag "$TY"   # on the title strip
wait "$PROG"; st=$?
verifie "the drag onto the title strip: the program ran to its end (status $st)" [ "$st" = 0 ]
expect "the drag onto the title strip attached" "$WORK/x.journal" "ROOM (*) Melorama V1.64 lancé (*)" "STATE PseudoRobot=Robot" "EXIT"
verifie "one start line after the two drops" eval '[ "$(grep -c "lancé" "$WORK/x.journal")" = 1 ]'
etape_fin
