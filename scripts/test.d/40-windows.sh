#!/usr/bin/env bash
# The Windows programs under Wine: cross-builds them (scripts/build-windows.sh),
# then runs the unit tests .exe, the Windows layers' tests and every scenario
# script with melorama-sim.exe (transcripts equal to the Linux ones; the room,
# chat and talk scenarios a second time against a real Win32 room window),
# one short run with the real player (--player real: MCI in the player
# program melorama-lecteur.exe), and compares melorama-chiffre.exe with the
# Linux tool.
# Then the Windows packages (scripts/package-windows.sh): the installer
# installs, updates over the operator's files, refuses while the program runs,
# and its uninstaller removes the program's files only.
# Services, all private and stopped by their PID at the end: a Wine prefix in
# a temporary folder with one wineserver for the whole run (French locale,
# Wine's own fonts), Xvfb on a display of :120-:129 with the openbox window
# manager, a PulseAudio with a null sink (MCI plays in real time), the local
# FTP servers of the publishing tests.
#   MELO_WINDOWS_BUILD (default build/windows), MELO_ASAN_BUILD or
#   MELO_LINUX_BUILD: a Linux build with melorama-fixtures and melorama-chiffre.
set -uo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
source scripts/lib/etape.sh
etape_debut 40-windows
bash scripts/install-deps.sh base windows >/dev/null || etape_abandonne "installing the packages of groups base and windows"
for outil in x86_64-w64-mingw32-g++-posix:g++-mingw-w64-x86-64-posix /usr/lib/wine/wine64:wine64 makensis:nsis \
  Xvfb:xvfb openbox:openbox pulseaudio:pulseaudio xdotool:xdotool import:imagemagick; do
  requiert "${outil%%:*}" "${outil#*:}"
done
# MCI reads MP3 and WAV through Wine's GStreamer: without these plugins every
# title fails with an MCI initialisation error.
for p in gstreamer1.0-plugins-base gstreamer1.0-plugins-good; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
    etape_abandonne "Wine's MCI needs the Debian package $p (scripts/install-deps.sh windows)"
done
win=${MELO_WINDOWS_BUILD:-build/windows}
linux=${MELO_LINUX_BUILD:-${MELO_ASAN_BUILD:-build/asan}}
start=$SECONDS
journal_build=$(mktemp /tmp/melorama-cross-build.XXXXXX)
bash scripts/build-windows.sh "$win" >"$journal_build" 2>&1 || {
  tail -n 40 "$journal_build"
  etape_abandonne "the cross build (scripts/build-windows.sh)"
}
tail -n 1 "$journal_build"
echo "cross build: $((SECONDS - start)) s"
# What the compiler had to say about what it rebuilt (all of it on a new clone).
grep -A 3 'warning:' "$journal_build"
verifie "the cross build: no compiler warning" [ "$(grep -c 'warning:' "$journal_build")" = 0 ]
rm -f "$journal_build"
win=$(realpath "$win")
linux=$(realpath "$linux")
[ -x "$linux/melorama-fixtures" ] || cmake --build "$linux" --target melorama-fixtures melorama-chiffre ||
  etape_abandonne "the Linux tools melorama-fixtures and melorama-chiffre"

tmp=$(mktemp -d /tmp/melorama-windows.XXXXXX)
pids=()
source scripts/lib/wine.sh
arrete() {
  set +e
  wine_arrete
  rm -rf "$tmp"
}
trap arrete EXIT
wine_demarre "$tmp" || etape_abandonne "the Wine prefix, its display and its sound server"
echo "wine prefix ready: $((SECONDS - start)) s"

# The publishing tests' FTP servers (tests/publishing/serveur_ftp.py), each
# kept up by a standard input held open here; the port goes into variable $1.
serveur() {
  local var=$1 nom=$2; shift 2
  mkfifo "$tmp/$nom.in"
  /usr/bin/python3 tests/publishing/serveur_ftp.py "$@" <"$tmp/$nom.in" >"$tmp/$nom.port" &
  pids+=($!)
  exec {fd}>"$tmp/$nom.in"
  for _ in $(seq 100); do [ -s "$tmp/$nom.port" ] && break; sleep 0.1; done
  export "$var=$(head -n 1 "$tmp/$nom.port")"
}
mkdir -p "$tmp/ftp"
serveur MELO_FTP_PORT ftp --user robot --password "m0t de passe" --dir "$tmp/ftp"
serveur MELO_FTP_MUET muet --silent
export MELO_FTP_RACINE=$(winpath "$tmp/ftp")

# Tests not yet ported to Windows, left out here: a GoogleTest filter and
# scenario names (none today).
filtre='*'
a_porter=''


for t in "$win"/tests/test_*.exe; do
  s=$SECONDS
  if (cd "$win/tests" && timeout 600 "$wine" "$t" --gtest_brief=1 --gtest_filter="$filtre" >"$tmp/sortie" 2>&1); then
    reussit "$(basename "$t"): $(grep -a '^\[  PASSED  \]' "$tmp/sortie") ($((SECONDS - s)) s)"
  else
    cat "$tmp/sortie"
    echoue "$(basename "$t")"
  fi
done

# A scenario under Wine: the run folder as scripts/scenario.sh prepares it.
scenario() {
  local script=$1 base=${1%.sim} salle=${2:-} dir seed=1
  dir=$(mktemp -d "$tmp/scenario.XXXXXX")
  [ -e "$base.d/nolib" ] || "$linux/melorama-fixtures" test "$dir" >/dev/null
  if [ -d "$base.d" ]; then
    (cd "$base.d" && find . -mindepth 1 -maxdepth 1 ! -name nolib -exec cp -r {} "$dir/" \;)
  fi
  [ -f "$base.seed" ] && seed=$(cat "$base.seed")
  local args=(--dir "$(winpath "$dir")" --seed "$seed")
  [ -n "$salle" ] && args+=(--salle "$salle")
  local statut=0
  (cd "$dir" && timeout 300 "$wine" "$win/melorama-sim.exe" "${args[@]}" "$(winpath "$script")") \
    >"$dir/.transcript" 2>"$dir/.errors" || statut=$?
  if [ "$statut" -ne 0 ] && [ "$statut" -ne 2 ] && [ -z "${3:-}" ]; then
    # A run that Wine ended abnormally, with no message (seen once for a real
    # window run and once for a plain one, neither reproduced), gets one more
    # try; a script error (status 2) does not.
    echo "scenario ${salle:+($salle) }${script#"$root/"}: exit status $statut, run again" >&2
    rm -rf "$dir"
    scenario "$1" "$salle" encore
    return
  fi
  if [ "$statut" -ne 0 ]; then
    cat "$dir/.errors" >&2
    echoue "scenario ${salle:+($salle) }${script#"$root/"} (exit status $statut)"
  elif ! diff -u "$base.expected" "$dir/.transcript"; then
    echoue "scenario ${salle:+($salle) }${script#"$root/"}"
  else
    reussit "scenario ${salle:+($salle) }${script#"$root/"}"
  fi
  rm -rf "$dir"
}

s=$SECONDS
n=0
while IFS= read -r script; do
  nom=${script#tests/scenarios/}
  [[ " $a_porter " == *" ${nom%.sim} "* ]] && { echo "not yet on Windows: $nom"; continue; }
  scenario "$root/$script"
  n=$((n + 1))
done < <(find tests/scenarios -name '*.sim' | sort)
echo "scenarios: $n in $((SECONDS - s)) s"

s=$SECONDS
n=0
while IFS= read -r script; do
  scenario "$root/$script" win32
  n=$((n + 1))
done < <(find tests/scenarios/connexion tests/scenarios/chat tests/scenarios/console -name '*.sim' | sort)
echo "scenarios against the Win32 room window: $n in $((SECONDS - s)) s"

# melorama-sim.exe --player real: the player program (MCI) in real time on
# the short generated titles, a WAV to its notify and a MIDI that Wine never
# plays, failed as a stuck title (about 12 s of script; Wine's desktop may
# add some 10 s at start).
s=$SECONDS
reel=$(mktemp -d "$tmp/reel.XXXXXX")
"$linux/melorama-fixtures" courte "$reel"
attendu='PLAY data/Essais/1 gamme.wav
END data/Essais/1 gamme.wav
PLAY data/Essais/3 gamme.mid
ROOM  :-( Erreur !! problème de lecture de ce morceau ! :-( '
statut=0
(cd "$reel" && timeout 120 "$wine" "$win/melorama-sim.exe" --player real --dir "$(winpath "$reel")" \
  "$(winpath "$root/tests/playback/win32/lecteur-mci.sim")") >"$reel/.transcript" 2>"$reel/.errors" || statut=$?
obtenu=$(sed -n 's/^\[[0-9.]*\] //p' "$reel/.transcript" | grep -E '^(PLAY|END|STOPPED) |problème de lecture' || true)
if [ "$statut" -ne 0 ] || [ "$obtenu" != "$attendu" ]; then
  diff <(echo "$attendu") <(echo "$obtenu")
  cat "$reel/.transcript" "$reel/.errors"
  echoue "melorama-sim.exe --player real (exit status $statut)"
else
  reussit "melorama-sim.exe --player real: a WAV to its end, a MIDI failed as a stuck title"
fi
echo "real player (MCI): $((SECONDS - s)) s"

# The packages. The installer, silent, into Wine's own %LOCALAPPDATA%: it
# installs, installs again over the operator's files, refuses while
# melorama-salle.exe runs (exit status 3), and its uninstaller (relaunched
# from %TEMP%, hence the polling) removes the program's files only.
s=$SECONDS
MELO_LINUX_BUILD=$linux bash scripts/package-windows.sh "$win" | sed 's/^/packages: /'
[ "${PIPESTATUS[0]}" = 0 ] || etape_abandonne "the packages (scripts/package-windows.sh)"
version=$(sed -n 's/.*VersionProgramme = "\([^"]*\)".*/\1/p' src/app/Melorama.h)
setup=$root/dist/melorama-$version-setup.exe
# The demonstration's library, which melorama.exe --demo plays (melorama-fixtures decouverte).
titres_demo=("Années 80/Cassette d'été.mp3" "Années 80/Néons.mid" "Années 80/Walkman.wav"
              "Blues/Café noir.mp3" "Blues/Harmonica.mid" "Blues/Pluie à Memphis.wav"
              "Chanson française/Mon vélo.wav" "Chanson française/Valse à Montmartre.mid" "Chanson française/Ça ira.mp3")
python3 - "$root/dist/melorama-$version-win64.zip" "melorama-$version" "${titres_demo[@]}" <<'PY' && reussit "the zip's contents" || echoue "the zip's contents"
import sys, zipfile
noms = set(zipfile.ZipFile(sys.argv[1]).namelist())
attendus = {f"{sys.argv[2]}/{n}" for n in ("melorama.exe", "melorama-lecteur.exe", "melorama-salle.exe",
                                           "H_MOVE.CUR", "LISEZMOI.txt")}
attendus |= {f"{sys.argv[2]}/demo/data/{t}" for t in sys.argv[3:]}
sys.exit(0 if attendus <= noms else f"zip: {sorted(attendus - noms)} missing")
PY
local_app=$($wine cmd /c echo %LOCALAPPDATA% 2>/dev/null | tr -d '\r')
prog=$($wine winepath -u "$local_app\\Programs\\Melorama" 2>/dev/null | tr -d '\r')
prog=${prog%/}
menu=$($wine winepath -u "$($wine cmd /c echo %APPDATA% 2>/dev/null | tr -d '\r')\\Microsoft\\Windows\\Start Menu\\Programs\\Melorama" 2>/dev/null | tr -d '\r')
cle='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Melorama'
programme="melorama.exe melorama-lecteur.exe melorama-salle.exe H_MOVE.CUR LISEZMOI.txt Uninstall.exe"
a=$(date +%s%N)
"$wine" "$setup" /S && reussit "setup.exe /S" || echoue "setup.exe /S (exit status $?)"
echo "installed under Wine in $((($(date +%s%N) - a) / 1000000)) ms"
manque=""
for f in $programme; do [ -f "$prog/$f" ] || manque+=" $f"; done
for t in "${titres_demo[@]}"; do [ -f "$prog/demo/data/$t" ] || manque+=" demo/data/$t"; done
verifie "installed: every program file${manque:+ (missing:$manque)}" [ -z "$manque" ]
verifie "installed: the Start-menu entries" [ -f "$menu/Salle de démonstration.lnk" ]
verifie "installed: the uninstall key" eval '"$wine" reg query "$cle" /v DisplayVersion 2>/dev/null | grep -q "$version"'
# The installed melorama.exe as an operator uses it, in real windows (few,
# short runs): the shared scripts' journals compared with the expected lines
# (tests/desktop/scripts/*.journal, from the Qt program), a drag with the X
# server's own pointer onto the room's chat text then its title strip and
# two requests heard through MCI, a box answered with the keyboard, bad input.
s=$SECONDS
images=$win/images-stage  # pictures of this run, kept to be looked at
rm -rf "$images"; mkdir -p "$images"
fenetre_partie() {  # waits until no window of that name shows
  for _ in $(seq 100); do xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0; sleep 0.1; done
  return 1
}
lecteur_parti() {  # waits until no player program of this prefix runs
  local p encore
  for _ in $(seq 50); do
    encore=""
    for p in $(pgrep -f 'melorama-lecteur\.exe'); do
      tr '\0' '\n' <"/proc/$p/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" && encore=1
    done
    [ -z "$encore" ] && return 0
    sleep 0.1
  done
  return 1
}
glisse() {  # the hand from the attach form onto the room: chat or titre
  local form room X Y WIDTH HEIGHT SCREEN WINDOW fx fy rx cible
  local avant="" ici
  form=$(timeout 60 xdotool search --sync --onlyvisible --name "Connexion à la room" 2>/dev/null | head -n1) || true
  room=$(timeout 60 xdotool search --sync --onlyvisible --name "Salle de démonstration" 2>/dev/null | head -n1) || true
  [ -n "$form" ] && [ -n "$room" ] || { echoue "melorama.exe: no attach form or no room to drag to"; return; }
  # The program moves the room to the screen's corner once it is up: aim
  # when it stays put.
  for _ in $(seq 50); do
    ici=$(xdotool getwindowgeometry --shell "$room" 2>/dev/null | grep -E '^[XY]=' | tr '\n' ' ')
    [ -n "$ici" ] && [ "$ici" = "$avant" ] && break
    avant=$ici
    sleep 0.2
  done
  eval "$(xdotool getwindowgeometry --shell "$form")"; fx=$((X + WIDTH / 2)); fy=$((Y + HEIGHT / 2))
  eval "$(xdotool getwindowgeometry --shell "$room")"; rx=$((X + 120)); cible=$((Y + 12))
  [ "$1" = chat ] && cible=$((Y + 160))
  xdotool mousemove "$fx" "$fy" mousedown 1; sleep 0.3; xdotool mousemove "$rx" "$cible"; sleep 0.2
  xdotool mousemove "$rx" $((cible + 1)); sleep 0.4; xdotool mouseup 1
}
bureau() {  # bureau NAME DIR SCRIPT [OPTION...]: the installed program; journal $tmp/NAME.journal
  local nom=$1 dossier=$2 script=$3 statut=0 ici=(); shift 3
  [ "$dossier" = "$prog" ] || ici=(--dir "$(winpath "$dossier")")  # else the program's own folder
  (cd "$dossier" && timeout 180 "$wine" "$prog/melorama.exe" "${ici[@]}" --script "$(winpath "$script")" \
    --journal "$(winpath "$tmp")\\$nom.journal" "$@") >"$tmp/$nom.out" 2>&1 || statut=$?
  if [ "$statut" -ne 0 ]; then cat "$tmp/$nom.out" "$tmp/$nom.journal" >&2; echoue "melorama.exe $nom: exit status $statut"
  else reussit "melorama.exe $nom: ran to its end"; fi
  verifie "melorama.exe $nom: the room program it started is gone" fenetre_partie "Salle de démonstration"
  verifie "melorama.exe $nom: the player program it started is gone" lecteur_parti
}
compare() {  # compare NAME SCRIPT: the journal against the expected lines
  verifie "melorama.exe $1: the journal has the Qt program's lines (tests/desktop/scripts/$2.journal)" \
    python3 tests/desktop/scripts/compare-journal.py "tests/desktop/scripts/$2.journal" "$tmp/$1.journal"
}

# The program's folder holds the operator's library; a missed drop, the
# attach, a request, the console's buttons and entry, boxes answered by the
# script, "Quitter" answered No then Yes.
"$linux/melorama-fixtures" test "$prog" >/dev/null
bureau e2e "$prog" "$root/tests/desktop/scripts/bout-en-bout.sim"
compare e2e bout-en-bout
# Every window the console opens, the chooser at start worked through its
# controls, in a folder whose name is not ASCII.
d="$tmp/Dossier été"
mkdir -p "$d"
"$linux/melorama-fixtures" test "$d" >/dev/null
printf '[Parametres]\r\nChemin_Data=pas de rep\r\n' >"$d/melorama.ini"
bureau fenetres "$d" "$root/tests/desktop/scripts/fenetres.sim" --captures "$(winpath "$images")"
compare fenetres fenetres
verifie "melorama.exe fenetres: the chosen folder was kept" \
  eval 'iconv -f WINDOWS-1252 -t UTF-8 "$d/melorama.ini" | grep -qF "Dossier été\\data"'
verifie "melorama.exe fenetres: rights.txt written" grep -q Alice "$d/rights.txt"

# The hand dragged with the X server's pointer: onto the chat text (no
# attach, the form stays), then onto the title strip; two short titles heard
# through MCI to their end.
d="$tmp/réel"
"$linux/melorama-fixtures" courte "$d" >/dev/null
cp "$prog/H_MOVE.CUR" "$d/"
bureau reel "$d" "$root/tests/desktop/scripts/lecteur-reel.sim" --player real &
reel=$!
glisse chat
sleep 1
import -window root "$images/glisse-chat.png"
verifie "melorama.exe: a drop on the chat text does not attach" \
  eval 'xdotool search --onlyvisible --name "Connexion à la room" >/dev/null 2>&1'
glisse titre
timeout 60 xdotool search --sync --onlyvisible --name "^ Melorama$" >/dev/null 2>&1 || true  # the console
sleep 1
import -window root "$images/console.png"
wait "$reel"
obtenu=$(sed -n 's/^\[[0-9.]*\] //p' "$tmp/reel.journal" | grep -E '^(PLAY|END|STOPPED) ' || true)
attendu='PLAY data/Essais/1 gamme.wav
END data/Essais/1 gamme.wav
PLAY data/Essais/2 gamme.mp3
END data/Essais/2 gamme.mp3'
if [ "$obtenu" = "$attendu" ]; then
  reussit "melorama.exe: two titles heard through MCI to their end"
else
  diff <(echo "$attendu") <(echo "$obtenu")
  echoue "melorama.exe: two titles heard through MCI to their end"
fi
verifie "melorama.exe: one start line after the two drops" eval '[ "$(grep -c "lancé" "$tmp/reel.journal")" = 1 ]'

# A program folder that cannot be written: the warning box at start, pressed
# with the keyboard; the program goes on to the attach form (closed from the
# window manager: the program ends) and the folder is left as it was.
d="$tmp/lecture seule"
mkdir -p "$d"
echo operateur >"$d/melorama.ini"
chmod a-w "$d"
chattr +i "$d" 2>/dev/null || true
if touch "$d/essai" 2>/dev/null; then
  rm -f "$d/essai"
  echoue "melorama.exe in a read-only folder: no folder can be made read-only here (chattr, from e2fsprogs, on a file system that has it)"
else
  (cd "$tmp" && timeout 180 "$wine" "$prog/melorama.exe" --dir "$(winpath "$d")") &
  lecture=$!
  # A key sent while Wine is still mapping a window can be lost on a busy
  # machine: each key is sent again until the window it was for is gone.
  presse() {  # NAME KEY: true once a window so named took the key and went away
    local w tour
    for tour in 1 2 3 4 5 6; do
      w=$(timeout 30 xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -n1) || true
      [ -n "$w" ] || return 1
      [ "$tour" = 1 ] && import -window root "$images/dossier-lecture-seule-$2.png"
      timeout 10 xdotool windowactivate --sync "$w" key "$2" 2>/dev/null || true
      for _ in 1 2 3 4 5 6 7 8 9 10; do
        xdotool search --onlyvisible --name "$1" 2>/dev/null | grep -qx "$w" || return 0
        sleep 1
      done
    done
    return 1
  }
  verifie "melorama.exe in a read-only folder: the warning box, pressed with Enter" presse '^Melorama$' Return
  verifie "melorama.exe in a read-only folder: the attach form after the box, closed" presse "Connexion à la room" alt+F4
  statut=0
  wait "$lecture" || statut=$?
  verifie "melorama.exe in a read-only folder: exit status $statut" [ "$statut" -eq 0 ]
  verifie "melorama.exe in a read-only folder: its files are unchanged" \
    eval '[ "$(ls -A "$d")" = melorama.ini ] && [ "$(cat "$d/melorama.ini")" = operateur ]'
fi
chattr -i "$d" 2>/dev/null || true
chmod u+w "$d"

# Bad input: an unknown option, a message and exit status 2.
statut=0
"$wine" "$prog/melorama.exe" --bogus 2>"$tmp/bogus" || statut=$?
verifie "melorama.exe --bogus: exit status 2 and a message (status $statut)" \
  eval '[ "$statut" -eq 2 ] && grep -q "unknown option --bogus" "$tmp/bogus"'
echo "the installed melorama.exe under Wine: $((SECONDS - s)) s (pictures in $images)"

mkdir -p "$prog/data/Années 80"
for f in melorama.ini rights.txt annonces.txt musiques_A.txt "data/Années 80/été.mp3"; do echo operateur >"$prog/$f"; done
"$wine" "$setup" /S && reussit "setup.exe /S over an installation" || echoue "setup.exe /S over an installation (exit status $?)"
verifie "reinstalled: the operator's melorama.ini kept" eval '[ "$(cat "$prog/melorama.ini" 2>/dev/null)" = operateur ]'

"$wine" "$prog/melorama-salle.exe" &
salle=$!
for _ in $(seq 300); do xwininfo -root -tree 2>/dev/null | grep -q '"Salle de démonstration"' && break; sleep 0.1; done
statut=0
"$wine" "$setup" /S || statut=$?
verifie "setup.exe /S while melorama-salle.exe runs: refused with status 3 (status $statut)" [ "$statut" -eq 3 ]
statut=0
"$wine" "$prog/Uninstall.exe" /S "_?=$local_app\\Programs\\Melorama" || statut=$?
verifie "Uninstall.exe /S while melorama-salle.exe runs: refused with status 3 (status $statut)" \
  eval '[ "$statut" -eq 3 ] && [ -f "$prog/melorama-salle.exe" ]'
kill "$salle"
wait "$salle" 2>/dev/null || true
# The player program, should it run by itself, holds its .exe too; it ends
# when its input closes.
mkfifo "$tmp/lecteur.in"
"$wine" "$prog/melorama-lecteur.exe" <"$tmp/lecteur.in" >"$tmp/lecteur.out" 2>/dev/null &
lecteur=$!
exec {entree}>"$tmp/lecteur.in"
for _ in $(seq 300); do grep -q ready "$tmp/lecteur.out" 2>/dev/null && break; sleep 0.1; done
statut=0
"$wine" "$setup" /S || statut=$?
verifie "setup.exe /S while melorama-lecteur.exe runs: refused with status 3 (status $statut)" [ "$statut" -eq 3 ]
exec {entree}>&-
for _ in $(seq 100); do kill -0 "$lecteur" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$lecteur" 2>/dev/null; then
  echoue "melorama-lecteur.exe ends when its input closes"
  kill "$lecteur"
else
  reussit "melorama-lecteur.exe ends when its input closes"
fi
wait "$lecteur" 2>/dev/null || true

"$wine" "$prog/Uninstall.exe" /S && reussit "Uninstall.exe /S" || echoue "Uninstall.exe /S (exit status $?)"
for _ in $(seq 300); do [ -e "$prog/Uninstall.exe" ] || break; sleep 0.1; done  # the uninstaller's last file
reste=""
for f in $programme demo; do [ ! -e "$prog/$f" ] || reste+=" $f"; done
verifie "uninstalled: every program file${reste:+ (left:$reste)}" [ -z "$reste" ]
perdu=""
for f in melorama.ini rights.txt annonces.txt musiques_A.txt "data/Années 80/été.mp3"; do
  [ -f "$prog/$f" ] || perdu+=" $f"
done
verifie "uninstalled: the operator's files kept${perdu:+ (removed:$perdu)}" [ -z "$perdu" ]
verifie "uninstalled: the Start-menu folder" [ ! -e "$menu" ]
verifie "uninstalled: the uninstall key" eval '! "$wine" reg query "$cle" >/dev/null 2>&1'
echo "packages, install and uninstall under Wine: $((SECONDS - s)) s"

# melorama-chiffre.exe prints what the Linux tool prints.
mkdir -p "$tmp/chiffre"
for args in "abc" "été 2011" "--dechiffre 00" "--help" "--dir $tmp/chiffre x"; do
  attendu=$("$linux/melorama-chiffre" $args 2>&1; echo "status $?")
  obtenu=$("$wine" "$win/melorama-chiffre.exe" ${args/$tmp\/chiffre/$(winpath "$tmp/chiffre")} 2>&1; echo "status $?")
  [ "$attendu" = "$obtenu" ] || { echo "expected: $attendu"; echo "got: $obtenu"; }
  verifie "melorama-chiffre.exe $args prints what the Linux tool prints" [ "$attendu" = "$obtenu" ]
done

echo "Windows stage: $((SECONDS - start)) s"
etape_fin
