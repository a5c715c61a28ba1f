# Sourced by the scripts that want a sound device with no sound card: a
# private PulseAudio server with a null sink.
#   pulse_demarre DIR   sets PULSEPID (stop it with kill "$PULSEPID") and exports PULSE_SERVER
pulse_demarre() {
  mkdir -p "$1/pulse"
  pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
    --load="module-null-sink sink_name=nullsink" \
    --load="module-native-protocol-unix auth-anonymous=1 socket=$1/pulse/native" >/dev/null 2>&1 &
  PULSEPID=$!
  export PULSE_SERVER=unix:$1/pulse/native
  for _ in $(seq 50); do [ -S "$1/pulse/native" ] && break; sleep 0.1; done
}
