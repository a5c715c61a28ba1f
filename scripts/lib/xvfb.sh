# Sourced by the scripts that need a display: starts a private X server on
# the first free display number and waits for it to be ready.
#   xvfb_demarre DIR LOG   sets XPID (stop it with kill "$XPID") and exports DISPLAY
xvfb_demarre() {
  exec 5> "$1/.display"
  Xvfb -displayfd 5 -screen 0 1920x1080x24 -nolisten tcp > "$2" 2>&1 &
  XPID=$!
  for _ in $(seq 100); do [ -s "$1/.display" ] && break; sleep 0.1; done
  export DISPLAY=":$(head -n1 "$1/.display")"
}
