# Sourced by test scripts: a private PipeWire session (its own D-Bus, runtime folder and
# configuration), with the session manager and the PulseAudio server, and a null sink.
#   start_pipewire DIR [RATE]
#                        starts dbus-daemon, pipewire, wireplumber and pipewire-pulse with their
#                        files in DIR; exports XDG_RUNTIME_DIR, PULSE_SERVER and friends; false
#                        with PIPEWIRE_FAILURE set to the reason where it cannot start. RATE (Hz)
#                        sets the graph's rate: at 44100 our streams pass unresampled, sample
#                        for sample (the default, 48000, resamples them)
#   stop_pipewire        stops them all
# The sink is named nullsink, as with tests/lib/pulse.sh, and its monitor can be recorded the
# same way (start_recording).

start_pipewire() {
  local dir=$1 rate=${2:-} i
  PIPEWIRE_PIDS=""
  PIPEWIRE_FAILURE=""
  for tool in dbus-daemon pipewire wireplumber pipewire-pulse pactl; do
    command -v "$tool" >/dev/null || { PIPEWIRE_FAILURE="$tool is not installed"; return 1; }
  done
  mkdir -p "$dir/run" "$dir/home/.config" "$dir/state"
  if [ -n "$rate" ]; then
    mkdir -p "$dir/home/.config/pipewire/pipewire.conf.d"
    printf 'context.properties = {\n  default.clock.rate = %s\n  default.clock.allowed-rates = [ %s ]\n}\n' "$rate" "$rate" \
      >"$dir/home/.config/pipewire/pipewire.conf.d/rate.conf"
  fi
  chmod 700 "$dir/run"
  export HOME="$dir/home" XDG_RUNTIME_DIR="$dir/run" XDG_CONFIG_HOME="$dir/home/.config"
  export XDG_STATE_HOME="$dir/state" PIPEWIRE_RUNTIME_DIR="$dir/run" PULSE_RUNTIME_PATH="$dir/run/pulse"
  export PULSE_SERVER="unix:$dir/run/pulse/native" DISABLE_RTKIT=1
  export DBUS_SESSION_BUS_ADDRESS="unix:path=$dir/bus"
  dbus-daemon --session --address="$DBUS_SESSION_BUS_ADDRESS" --nofork --nopidfile >"$dir/dbus.log" 2>&1 &
  PIPEWIRE_PIDS="$!"
  for i in $(seq 100); do [ -S "$dir/bus" ] && break; sleep 0.05; done
  pipewire >"$dir/pipewire.log" 2>&1 &
  PIPEWIRE_PIDS="$PIPEWIRE_PIDS $!"
  for i in $(seq 100); do [ -S "$dir/run/pipewire-0" ] && break; sleep 0.05; done
  if [ ! -S "$dir/run/pipewire-0" ]; then
    PIPEWIRE_FAILURE="pipewire did not start: $(tail -n 1 "$dir/pipewire.log")"
    stop_pipewire; return 1
  fi
  wireplumber >"$dir/wireplumber.log" 2>&1 &
  PIPEWIRE_PIDS="$PIPEWIRE_PIDS $!"
  pipewire-pulse >"$dir/pipewire-pulse.log" 2>&1 &
  PIPEWIRE_PIDS="$PIPEWIRE_PIDS $!"
  for i in $(seq 100); do pactl info >/dev/null 2>&1 && break; sleep 0.05; done
  if ! pactl info >/dev/null 2>&1; then
    PIPEWIRE_FAILURE="pipewire-pulse did not answer: $(tail -n 1 "$dir/pipewire-pulse.log")"
    stop_pipewire; return 1
  fi
  pactl load-module module-null-sink sink_name=nullsink rate=44100 channels=2 >/dev/null 2>&1
  for i in $(seq 100); do
    pactl list short sinks 2>/dev/null | grep -q nullsink && pactl set-default-sink nullsink 2>/dev/null && return 0
    sleep 0.05
  done
  PIPEWIRE_FAILURE="no null sink appeared"
  stop_pipewire
  return 1
}

stop_pipewire() {
  stop_recording 2>/dev/null || true
  local pid
  for pid in $PIPEWIRE_PIDS; do kill "$pid" 2>/dev/null || true; done
  for pid in $PIPEWIRE_PIDS; do wait "$pid" 2>/dev/null || true; done
  PIPEWIRE_PIDS=""
}
