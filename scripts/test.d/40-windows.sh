#!/usr/bin/env bash
# The Windows programs under Wine: cross-builds them (scripts/build-windows.sh),
# then runs the unit tests .exe, the Windows layers' tests and every scenario
# script with melorama-sim.exe (transcripts equal to the Linux ones; the room,
# chat and talk scenarios a second time against a real Win32 room window),
# one short run with the real MCI player (--player real), and compares
# melorama-chiffre.exe with the Linux tool.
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
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
bash scripts/install-deps.sh base windows >/dev/null
win=${MELO_WINDOWS_BUILD:-build/windows}
linux=${MELO_LINUX_BUILD:-${MELO_ASAN_BUILD:-build/asan}}
start=$SECONDS
bash scripts/build-windows.sh "$win" | tail -n 1
echo "cross build: $((SECONDS - start)) s"
win=$(realpath "$win")
linux=$(realpath "$linux")
[ -x "$linux/melorama-fixtures" ] || cmake --build "$linux" --target melorama-fixtures melorama-chiffre

tmp=$(mktemp -d /tmp/melorama-windows.XXXXXX)
pids=()
arrete() {
  set +e
  [ -n "${WINEPREFIX:-}" ] && /usr/lib/wine/wineserver64 -k 2>/dev/null
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; wait "$p" 2>/dev/null; done
  rm -rf "$tmp"
}
trap arrete EXIT

# Xvfb on the first free display of :120-:129.
for n in $(seq 120 129); do
  [ -e "/tmp/.X$n-lock" ] && continue
  Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  xpid=$!
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
  if kill -0 "$xpid" 2>/dev/null; then pids+=("$xpid"); export DISPLAY=":$n"; break; fi
done
[ -n "${DISPLAY:-}" ] || { echo "no free display in :120-:129" >&2; exit 1; }
# A window manager, as on a desktop: keys go to the focused window, topmost
# windows stay above, hidden windows go at once.
openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done

# Wine's boxes in French ("&Oui", "&Non"): the fr_FR.UTF-8 locale, generated once.
if ! locale -a 2>/dev/null | grep -qix 'fr_FR\.utf-\?8'; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO sed -i 's/^# *\(fr_FR\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  $SUDO locale-gen >/dev/null
fi
export LANG=fr_FR.UTF-8
unset LC_ALL

mkdir -p "$tmp/pulse"
pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
  --load="module-null-sink sink_name=nullsink" \
  --load="module-native-protocol-unix auth-anonymous=1 socket=$tmp/pulse/native" >/dev/null 2>&1 &
pids+=($!)
export PULSE_SERVER=unix:$tmp/pulse/native

# winemenubuilder would write menus and icons under ~/.local and ~/.config.
export WINEPREFIX=$tmp/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
wine=/usr/lib/wine/wine64  # the 64-bit loader: no notice about a missing wine32
mkdir -p "$WINEPREFIX"
/usr/lib/wine/wineserver64 -p -f >/dev/null 2>&1 &
pids+=($!)
$wine wineboot -i >/dev/null 2>&1
# Debian's Wine does not take its own fonts (Tahoma, Marlett for the caption
# buttons) from fonts-wine: the prefix gets copies.
cp /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
echo "wine prefix ready: $((SECONDS - start)) s"

# Windows path of a Unix path (Wine's Z: drive).
winpath() { local p; p=$(realpath "$1"); echo "Z:${p//\//\\}"; }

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

echecs=0
echoue() { echo "FAILED: $*" >&2; echecs=$((echecs + 1)); }

for t in "$win"/tests/test_*.exe; do
  s=$SECONDS
  if (cd "$win/tests" && timeout 600 "$wine" "$t" --gtest_brief=1 --gtest_filter="$filtre" >"$tmp/sortie" 2>&1); then
    echo "$(basename "$t"): $(grep -a '^\[  PASSED  \]' "$tmp/sortie") ($((SECONDS - s)) s)"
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

# melorama-sim.exe --player real: the MCI player in real time on the short
# generated titles, a WAV to its notify and a MIDI ended by the watchdog
# (about 15 s of script; Wine's media libraries may add some 10 s at start and end).
s=$SECONDS
reel=$(mktemp -d "$tmp/reel.XXXXXX")
"$linux/melorama-fixtures" courte "$reel"
attendu='PLAY data/Essais/1 gamme.wav
END data/Essais/1 gamme.wav
PLAY data/Essais/3 gamme.mid
END data/Essais/3 gamme.mid'
statut=0
(cd "$reel" && timeout 120 "$wine" "$win/melorama-sim.exe" --player real --dir "$(winpath "$reel")" \
  "$(winpath "$root/tests/playback/win32/lecteur-mci.sim")") >"$reel/.transcript" 2>"$reel/.errors" || statut=$?
obtenu=$(sed -n 's/^\[[0-9.]*\] //p' "$reel/.transcript" | grep -E '^(PLAY|END|STOPPED) ' || true)
if [ "$statut" -ne 0 ] || [ "$obtenu" != "$attendu" ]; then
  diff <(echo "$attendu") <(echo "$obtenu") || true
  cat "$reel/.transcript" "$reel/.errors"
  echoue "melorama-sim.exe --player real (exit status $statut)"
fi
echo "real player (MCI): $((SECONDS - s)) s"

# The packages. The installer, silent, into Wine's own %LOCALAPPDATA%: it
# installs, installs again over the operator's files, refuses while
# melorama-salle.exe runs (exit status 3), and its uninstaller (relaunched
# from %TEMP%, hence the polling) removes the program's files only.
s=$SECONDS
MELO_LINUX_BUILD=$linux bash scripts/package-windows.sh "$win" | sed 's/^/packages: /'
version=$(sed -n 's/.*VersionProgramme = "\([^"]*\)".*/\1/p' src/app/Melorama.h)
setup=$root/dist/melorama-$version-setup.exe
python3 - "$root/dist/melorama-$version-win64.zip" "melorama-$version" <<'PY' || echoue "zip contents"
import sys, zipfile
noms = set(zipfile.ZipFile(sys.argv[1]).namelist())
attendus = {f"{sys.argv[2]}/{n}" for n in ("melorama-salle.exe", "H_MOVE.CUR", "LISEZMOI.txt")}
sys.exit(0 if attendus <= noms else f"zip: {sorted(attendus - noms)} missing")
PY
local_app=$($wine cmd /c echo %LOCALAPPDATA% 2>/dev/null | tr -d '\r')
prog=$($wine winepath -u "$local_app\\Programs\\Melorama" 2>/dev/null | tr -d '\r')
prog=${prog%/}
menu=$($wine winepath -u "$($wine cmd /c echo %APPDATA% 2>/dev/null | tr -d '\r')\\Microsoft\\Windows\\Start Menu\\Programs\\Melorama" 2>/dev/null | tr -d '\r')
cle='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Melorama'
programme="melorama-salle.exe H_MOVE.CUR LISEZMOI.txt Uninstall.exe"
a=$(date +%s%N)
"$wine" "$setup" /S || echoue "setup.exe /S (exit status $?)"
echo "installed under Wine in $((($(date +%s%N) - a) / 1000000)) ms"
for f in $programme; do [ -f "$prog/$f" ] || echoue "installed: $f missing"; done
[ -f "$menu/Salle de démonstration.lnk" ] || echoue "installed: no Start-menu entry"
"$wine" reg query "$cle" /v DisplayVersion 2>/dev/null | grep -q "$version" || echoue "installed: no uninstall key"
mkdir -p "$prog/data/Années 80"
for f in melorama.ini rights.txt annonces.txt musiques_A.txt "data/Années 80/été.mp3"; do echo operateur >"$prog/$f"; done
"$wine" "$setup" /S || echoue "setup.exe /S over an installation (exit status $?)"
[ "$(cat "$prog/melorama.ini" 2>/dev/null)" = operateur ] || echoue "reinstalled: melorama.ini lost"

"$wine" "$prog/melorama-salle.exe" &
salle=$!
for _ in $(seq 300); do xwininfo -root -tree 2>/dev/null | grep -q '"Salle de démonstration"' && break; sleep 0.1; done
statut=0
"$wine" "$setup" /S || statut=$?
[ "$statut" -eq 3 ] || echoue "setup.exe /S while melorama-salle.exe runs: exit status $statut, not 3"
statut=0
"$wine" "$prog/Uninstall.exe" /S "_?=$local_app\\Programs\\Melorama" || statut=$?
[ "$statut" -eq 3 ] && [ -f "$prog/melorama-salle.exe" ] ||
  echoue "Uninstall.exe /S while melorama-salle.exe runs: exit status $statut, not 3"
kill "$salle"
wait "$salle" 2>/dev/null || true

"$wine" "$prog/Uninstall.exe" /S || echoue "Uninstall.exe /S (exit status $?)"
for _ in $(seq 300); do [ -e "$prog/Uninstall.exe" ] || break; sleep 0.1; done  # the uninstaller's last file
for f in $programme; do [ ! -e "$prog/$f" ] || echoue "uninstalled: $f left"; done
for f in melorama.ini rights.txt annonces.txt musiques_A.txt "data/Années 80/été.mp3"; do
  [ -f "$prog/$f" ] || echoue "uninstalled: the operator's $f removed"
done
[ ! -e "$menu" ] || echoue "uninstalled: Start-menu folder left"
! "$wine" reg query "$cle" >/dev/null 2>&1 || echoue "uninstalled: uninstall key left"
echo "packages, install and uninstall under Wine: $((SECONDS - s)) s"

# melorama-chiffre.exe prints what the Linux tool prints.
mkdir -p "$tmp/chiffre"
for args in "abc" "été 2011" "--dechiffre 00" "--help" "--dir $tmp/chiffre x"; do
  set +e
  attendu=$("$linux/melorama-chiffre" $args 2>&1; echo "status $?")
  obtenu=$("$wine" "$win/melorama-chiffre.exe" ${args/$tmp\/chiffre/$(winpath "$tmp/chiffre")} 2>&1; echo "status $?")
  set -e
  [ "$attendu" = "$obtenu" ] || { echo "expected: $attendu"; echo "got: $obtenu"; echoue "melorama-chiffre.exe $args"; }
done

echo "Windows stage: $((SECONDS - start)) s"
[ "$echecs" -eq 0 ]
