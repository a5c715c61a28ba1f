#!/usr/bin/env bash
# The player program (melorama-lecteur) in real time with short generated
# titles: its player, and the bot's side of it with the program stopped,
# killed, missing or not executable. No sound card is needed: the player then
# plays into a silent output that keeps real time.
set -uo pipefail
source scripts/lib/etape.sh
etape_debut 20-player
requiert Xvfb xvfb
requiert pulseaudio pulseaudio
BUILD=${MELO_ASAN_BUILD:-build/asan}
cmake --build "$BUILD" -j 2 --target test_lecteur_reel melorama-lecteur melorama-sim melorama-fixtures melorama ||
  etape_abandonne "the player's build (libmpg123-dev, libpulse-dev, libfluidsynth-dev: scripts/install-deps.sh player)"
# FluidSynth keeps its sound font's caches for the life of the process.
verifie "test_lecteur_reel" env ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 "$BUILD/tests/test_lecteur_reel" --gtest_brief=1

# The whole bot with the real player: every format plays to its end, a
# damaged title takes the failure path, a skip stops the title.
DOSSIER=$(mktemp -d /tmp/melo-lecteur.XXXXXX)
trap 'rm -rf "$DOSSIER"' EXIT
"$BUILD/melorama-fixtures" courte "$DOSSIER"
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 "$BUILD/melorama-sim" --player real --dir "$DOSSIER" \
  tests/playback/pulse/lecteur-reel.sim > "$DOSSIER/transcript.txt" 2> "$DOSSIER/erreurs.txt"
attendu='PLAY data/Essais/1 gamme.wav
END data/Essais/1 gamme.wav
PLAY data/Essais/2 gamme.mp3
END data/Essais/2 gamme.mp3
PLAY data/Essais/3 gamme.mid
END data/Essais/3 gamme.mid
PLAY data/Essais/4 abime.mp3
ROOM  :-( Erreur !! problème de lecture de ce morceau ! :-( 
PLAY data/Essais/2 gamme.mp3
STOPPED data/Essais/2 gamme.mp3
ROOM :-( Plus aucun morceau à jouer :-('
obtenu=$(sed -n 's/^\[[0-9.]*\] //p' "$DOSSIER/transcript.txt" | grep -E '^(PLAY|END|STOPPED) |Plus aucun morceau|problème de lecture')
if [ "$obtenu" = "$attendu" ]; then
  reussit "melorama-sim --player real: every format played, the damaged title failed, the skip stopped"
else
  diff <(echo "$attendu") <(echo "$obtenu")
  cat "$DOSSIER/transcript.txt" "$DOSSIER/erreurs.txt"
  echoue "melorama-sim --player real: the run went otherwise"
fi

# A short soak of the desktop program with the real player (docs/PLAYBACK.md).
if SOAK_VERIFIE=1 ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 scripts/soak-player.sh 120 "$BUILD" > "$DOSSIER/soak.txt" 2>&1; then
  sed -n '/== soak report ==/,$p' "$DOSSIER/soak.txt"
  reussit "a two-minute soak of the desktop program"
else
  cat "$DOSSIER/soak.txt"
  echoue "a two-minute soak of the desktop program"
fi
etape_fin
