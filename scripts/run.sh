#!/usr/bin/env bash
# Installs what is missing, builds, and shows the bot at work on a freshly
# generated demonstration library, publishing its list to a local FTP server:
#   - with a display, the desktop program opens with its demonstration room:
#     drag the hand from the attach form onto the room's title strip;
#   - without one, the demonstration script plays in the real windows on a
#     virtual X server, the journal is printed and the pictures listed;
#   - `run.sh sim`: the headless scenario runner plays demo/demo.sim.
set -euo pipefail
cd "$(dirname "$0")/.."
MODE=${1:-auto}
bash scripts/install-deps.sh base desktop player
BUILD=${BUILD_DIR:-build/release}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$BUILD" -j "$(nproc)"

DEMO=$(mktemp -d /tmp/melorama-demo.XXXXXX)
"$BUILD/melorama-fixtures" demo "$DEMO"
cp demo/melorama.ini demo/annonces.txt "$DEMO/"

# A list server on this machine: it stops when its standard input closes,
# that is when this script ends.
SERVEUR="$DEMO/serveur-ftp"
mkdir -p "$SERVEUR/listes"
PORTFILE="$DEMO/.port"
exec 3> >(/usr/bin/python3 tests/publishing/serveur_ftp.py --user demo --password demo-motdepasse \
            --dir "$SERVEUR" > "$PORTFILE" 2>/dev/null)
for _ in $(seq 100); do [ -s "$PORTFILE" ] && break; sleep 0.1; done
if PORT=$(head -n 1 "$PORTFILE" 2>/dev/null) && [ -n "$PORT" ]; then
  mapfile -t HEX < <("$BUILD/melorama-chiffre" --dir "$DEMO" "127.0.0.1:$PORT" demo demo-motdepasse)
  printf 'DefinitionListes=%s#%s#%s#%s#%s\r\n' "${HEX[0]}" "${HEX[1]}" "${HEX[2]}" \
    "ftp://127.0.0.1:$PORT/listes" listes >> "$DEMO/melorama.ini"
else
  echo "# no local list server: the publication will report its failure" >&2
fi
echo "# demonstration folder: $DEMO"

if [ "$MODE" = sim ] || [ ! -x "$BUILD/melorama" ]; then
  "$BUILD/melorama-sim" --dir "$DEMO" --seed 7 demo/demo.sim
elif [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  "$BUILD/melorama" --dir "$DEMO" --demo
else
  # No display: our own X server, stopped by its process id at the end.
  export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$DEMO/.xdg}
  mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
  source scripts/lib/xvfb.sh
  xvfb_demarre "$DEMO" "$DEMO/.xvfb.log"
  trap 'kill "$XPID" 2>/dev/null || true' EXIT
  QT_NO_GLIB=1 \
    "$BUILD/melorama" --dir "$DEMO" --script demo/demo-bureau.sim --journal - --captures "$DEMO/captures" 2>/dev/null
  echo "# pictures of the windows:"
  ls -1 "$DEMO"/captures/*.png
fi
echo "# lists on the server: $(ls "$SERVEUR/listes" 2>/dev/null | tr '\n' ' ')"
exec 3>&-
