#!/usr/bin/env bash
# Installs what is missing, builds, and shows the bot at work: the scenario
# runner plays the demonstration scenario on a freshly generated library,
# publishing its list to a local FTP server.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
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
"$BUILD/melorama-sim" --dir "$DEMO" --seed 7 demo/demo.sim
echo "# lists on the server: $(ls "$SERVEUR/listes" 2>/dev/null | tr '\n' ' ')"
exec 3>&-
