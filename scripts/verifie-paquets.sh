#!/usr/bin/env bash
# Proves that a test stage needs no package beyond the groups it names: the
# stage runs in a throwaway Debian 12 (minbase, debootstrap) that holds only
# what scripts/install-deps.sh installs for those groups, with the project
# and its sanitized build bound at the same paths. A package missing from a
# group shows there as a missing tool or library, as on a new machine.
#   verifie-paquets.sh STAGE GROUP...     e.g. 10-desktop base desktop player
# The MELO_* variables pass through (MELO_ASAN_BUILD, MELO_WINDOWS_BUILD, ...).
# The system is made once in $MELO_CHROOT (default build/chroot/bookworm) and
# copied for each run; the mounts and the copy go when the run ends. Run it
# alone: it shares the machine's processes, and the program ends the other
# running copies of itself when it starts.
set -uo pipefail
cd "$(dirname "$0")/.."
etape=${1:?stage name, e.g. 10-desktop}
shift
(($#)) || { echo "verifie-paquets.sh: name the stage's package groups" >&2; exit 2; }
racine=$PWD
build=$(realpath "${MELO_ASAN_BUILD:-build/asan}")
modele=${MELO_CHROOT:-$racine/build/chroot/bookworm}
command -v debootstrap >/dev/null || bash scripts/install-deps.sh verification
if [ ! -x "$modele/usr/bin/apt-get" ]; then
  mkdir -p "$(dirname "$modele")"
  debootstrap --variant=minbase bookworm "$modele" "$(sed -n 's/^URIs: //p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -n1)" \
    >"$modele.log" 2>&1 || { tail "$modele.log"; exit 1; }
fi
sys=$(mktemp -d "$(dirname "$modele")/$etape.XXXXXX")
montes=()
arrete() {
  local m
  for ((i = ${#montes[@]} - 1; i >= 0; i--)); do umount -l "${montes[i]}" 2>/dev/null; done
  rm -rf --one-file-system "$sys"
}
trap arrete EXIT
cp -a "$modele/." "$sys/"
monte() { mkdir -p "$sys$2"; mount "${@:3}" "$1" "$sys$2" && montes+=("$sys$2"); }
monte proc /proc -t proc
monte /dev /dev --rbind
monte /sys /sys --rbind
monte "$racine" "$racine" --bind
# The builds, and the sources they were configured from when they lie elsewhere.
autres=()
for v in MELO_LINUX_BUILD MELO_WINDOWS_BUILD; do
  [ -n "${!v:-}" ] && autres+=("$(realpath "${!v}")")
done
sources=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt")
for d in "$sources" "$build" "${autres[@]}"; do
  [ -n "$d" ] && [[ "$d" != "$racine" && "$d" != "$racine"/* ]] && ! mountpoint -q "$sys$d" && monte "$d" "$d" --bind
done
cp /etc/resolv.conf "$sys/etc/"
mkdir -p "$sys/tmp" && chmod 1777 "$sys/tmp"
# Only the groups named; the stage itself may install its own, as it does
# on a new machine.
passe=()
for v in $(compgen -e | grep '^MELO_'); do passe+=("$v=${!v}"); done
chroot "$sys" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "${passe[@]}" \
  bash -c "cd '$racine' && bash scripts/install-deps.sh $* >/tmp/install.log 2>&1 || { tail -n 20 /tmp/install.log; exit 1; }
           MELO_ASAN_BUILD='$build' bash scripts/test.d/$etape.sh"
