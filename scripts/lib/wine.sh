# Sourced by the scripts that run the Windows programs under Wine: a display
# with a window manager, the French locale, a PulseAudio null sink and one
# Wine prefix with a persistent wineserver, all in DIR.
#   MELO_ECRAN: the virtual screen, 1024x768x24 unless given.
#   wine_demarre DIR   appends every PID it starts to the array `pids` (stop
#                      them with wine_arrete), exports DISPLAY, LANG,
#                      PULSE_SERVER, WINEPREFIX, WINEDEBUG, WINEDLLOVERRIDES;
#                      sets `wine` (the 64-bit loader)
#   winpath PATH       the Windows path of a Unix path (Wine's Z: drive)
wine=/usr/lib/wine/wine64  # the 64-bit loader: no notice about a missing wine32

source "$(dirname "${BASH_SOURCE[0]}")/pulse.sh"

wine_demarre() {
  local dir=$1 n xpid
  # Xvfb on the first free display of :120-:129.
  for n in $(seq 120 129); do
    [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 "${MELO_ECRAN:-1024x768x24}" -nolisten tcp >/dev/null 2>&1 &
    xpid=$!
    for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
    if kill -0 "$xpid" 2>/dev/null; then pids+=("$xpid"); export DISPLAY=":$n"; break; fi
  done
  [ -n "${DISPLAY:-}" ] || { echo "no free display in :120-:129" >&2; return 1; }
  # A window manager, as on a desktop: keys go to the focused window, topmost
  # windows stay above, hidden windows go at once.
  openbox --sm-disable >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done

  # Wine's boxes in French ("&Oui", "&Non"): the fr_FR.UTF-8 locale, generated once.
  if ! locale -a 2>/dev/null | grep -qix 'fr_FR\.utf-\?8'; then
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo sed -i 's/^# *\(fr_FR\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    $sudo locale-gen >/dev/null
  fi
  export LANG=fr_FR.UTF-8
  unset LC_ALL

  pulse_demarre "$dir"
  pids+=("$PULSEPID")

  # winemenubuilder would write menus and icons under ~/.local and ~/.config.
  export WINEPREFIX=$dir/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
  mkdir -p "$WINEPREFIX"
  /usr/lib/wine/wineserver64 -p -f >/dev/null 2>&1 &
  pids+=($!)
  $wine wineboot -i >/dev/null 2>&1
  # Debian's Wine does not take its own fonts (Tahoma, Marlett for the caption
  # buttons) from fonts-wine: the prefix gets copies.
  cp /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
}

# Stops what wine_demarre started: the wineserver (and its programs), then each PID.
wine_arrete() {
  set +e  # a process already gone must not end the stopping of the others
  [ -n "${WINEPREFIX:-}" ] && /usr/lib/wine/wineserver64 -k 2>/dev/null
  local p
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; wait "$p" 2>/dev/null; done
  # One that outlived its signal (seen once with PulseAudio) goes for good.
  sleep 0.2
  for p in "${pids[@]}"; do kill -0 "$p" 2>/dev/null && kill -9 "$p" 2>/dev/null; done
  return 0
}

winpath() { local p; p=$(realpath "$1"); echo "Z:${p//\//\\}"; }
