# Helpers for end-to-end tests: a private desktop session (Xorg with the dummy
# driver and modes 1024x768 and 800x600, openbox, PulseAudio with a null sink
# whose monitor can be recorded), waiting for conditions, and measuring
# recorded sound. Source it from a test script:
#
#   . "$(dirname "$0")/lib.sh"
#   start_session            # DISPLAY, XDG_RUNTIME_DIR, PULSE_SERVER, SESSION_DIR
#   start_recording          # raw 16-bit mono 44.1 kHz into $RECORDING
#   wait_for 30 "the window" xdotool search --onlyvisible --name Foo
#   sound_peak 0             # peak (0..1) of the recording from byte 0 on
#
# Everything started here is stopped when the script exits.

SESSION_PIDS=()
SESSION_DIR=""

_session_need() {
  local need=() pair what pkg
  for pair in Xorg:xserver-xorg-core /usr/lib/xorg/modules/drivers/dummy_drv.so:xserver-xorg-video-dummy \
              openbox:openbox pulseaudio:pulseaudio parec:pulseaudio-utils xdotool:xdotool \
              xrandr:x11-xserver-utils import:imagemagick sox:sox; do
    what=${pair%%:*} pkg=${pair#*:}
    if [[ $what == /* ]]; then [ -e "$what" ] || need+=("$pkg"); else command -v "$what" >/dev/null || need+=("$pkg"); fi
  done
  if [ ${#need[@]} -gt 0 ]; then
    echo "e2e: installing ${need[*]}" >&2
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q -o DPkg::Lock::Timeout=600 "${need[@]}" >/dev/null
  fi
}

stop_session() {
  local i
  for ((i=${#SESSION_PIDS[@]}-1; i>=0; i--)); do kill "${SESSION_PIDS[i]}" 2>/dev/null || true; done
  if [ -n "${SESSION_DIR}" ] && [ -f "$SESSION_DIR/run/pulse/pid" ]; then
    kill "$(cat "$SESSION_DIR/run/pulse/pid")" 2>/dev/null || true
  fi
  wait 2>/dev/null || true
  [ -n "${KEEP_SESSION_DIR:-}" ] || rm -rf "$SESSION_DIR"
}

# Polls a command every 0.2 s until it succeeds or the timeout (seconds)
# passes; on timeout prints what was awaited and fails.
wait_for() {
  local timeout=$1 what=$2; shift 2
  local end=$((SECONDS + timeout))
  until "$@" >/dev/null 2>&1; do
    if [ $SECONDS -ge $end ]; then echo "e2e: timed out after ${timeout}s waiting for $what" >&2; return 1; fi
    sleep 0.2
  done
}

start_session() {
  local wm=1
  [ "${1:-}" = "--no-wm" ] && wm=0
  _session_need
  SESSION_DIR=$(mktemp -d /tmp/e2e-session.XXXXXX)
  trap stop_session EXIT

  local d=90
  while [ -e /tmp/.X11-unix/X$d ] || [ -e /tmp/.X$d-lock ]; do d=$((d+1)); done
  cat > "$SESSION_DIR/xorg.conf" <<'CONF'
Section "ServerFlags"
    Option "DontVTSwitch" "true"
    Option "AllowMouseOpenFail" "true"
    Option "AutoAddDevices" "false"
EndSection
Section "Device"
    Identifier "dummy"
    Driver "dummy"
    VideoRam 256000
EndSection
Section "Monitor"
    Identifier "mon"
    HorizSync 5.0-1000.0
    VertRefresh 5.0-200.0
    Modeline "1024x768" 65.00 1024 1048 1184 1344 768 771 777 806 -hsync -vsync
    Modeline "800x600" 40.00 800 840 968 1056 600 601 605 628 +hsync +vsync
EndSection
Section "Screen"
    Identifier "screen"
    Device "dummy"
    Monitor "mon"
    DefaultDepth 24
    SubSection "Display"
        Depth 24
        Modes "1024x768" "800x600"
        Virtual 1024 768
    EndSubSection
EndSection
CONF
  Xorg ":$d" -noreset -nolisten tcp -config "$SESSION_DIR/xorg.conf" -logfile "$SESSION_DIR/xorg.log" \
    -novtswitch -sharevts >/dev/null 2>&1 &
  SESSION_PIDS+=($!)
  export DISPLAY=":$d"
  wait_for 30 "the X server" xrandr || { tail -20 "$SESSION_DIR/xorg.log" >&2; return 1; }
  if [ $wm = 1 ]; then openbox >/dev/null 2>&1 & SESSION_PIDS+=($!); fi

  export XDG_RUNTIME_DIR="$SESSION_DIR/run"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  mkdir -p "$SESSION_DIR/home" "$SESSION_DIR/config"
  export XDG_CONFIG_HOME="$SESSION_DIR/config"
  HOME="$SESSION_DIR/home" pulseaudio -D -n --exit-idle-time=-1 --system=false --disallow-exit \
    --log-target="file:$SESSION_DIR/pulse.log" \
    --load=module-native-protocol-unix \
    --load="module-null-sink sink_name=probe_sink rate=44100" \
    --load=module-always-sink 2>/dev/null
  export PULSE_SERVER="unix:$XDG_RUNTIME_DIR/pulse/native"
  wait_for 30 "the sound server" pactl info || return 1
  pactl set-default-sink probe_sink
  export SESSION_SINK=probe_sink
}

# Records everything played into $RECORDING (raw signed 16-bit, mono, 44.1 kHz).
start_recording() {
  RECORDING="$SESSION_DIR/recording.raw"
  parec --device="$SESSION_SINK.monitor" --format=s16le --rate=44100 --channels=1 --latency-msec=20 \
    > "$RECORDING" 2>/dev/null &
  SESSION_PIDS+=($!)
  wait_for 10 "the recorder" test -s "$RECORDING" || true
}

# Bytes recorded so far (a position for sound_peak).
recording_position() { stat -c %s "$RECORDING"; }

# Peak amplitude (0..1) of the recording from byte FROM to byte TO (or the end).
sound_peak() {
  local from=${1:-0} to=${2:-}
  local len
  if [ -n "$to" ]; then len=$((to - from)); else len=$(( $(recording_position) - from )); fi
  [ "$len" -gt 0 ] || { echo 0; return; }
  tail -c +$((from + 1)) "$RECORDING" | head -c "$len" \
    | sox -t raw -r 44100 -e signed -b 16 -c 1 - -n stat 2>&1 | awk '/Maximum amplitude/ {print $3}'
}

# Succeeds when the recording from byte FROM on peaks above LEVEL.
sound_above() { awk -v p="$(sound_peak "$1")" -v l="$2" 'BEGIN { exit !(p > l) }'; }

# Succeeds when the last SECONDS of the recording are silent (peak below LEVEL).
quiet_for() {
  local seconds=$1 level=$2 now
  now=$(recording_position)
  local from=$((now - seconds * 88200))
  [ $from -gt 0 ] || return 1
  awk -v p="$(sound_peak $from "$now")" -v l="$level" 'BEGIN { exit !(p < l) }'
}

# Milliseconds from byte FROM of the recording to the first sample above
# LEVEL (0..1); nothing when there is none.
first_sound_ms() {
  local from=$1 level=$2
  tail -c +$((from + 1)) "$RECORDING" | od -An -v -t d2 -w2 \
    | awk -v l="$level" '{ v = $1 < 0 ? -$1 : $1; if (v > l * 32768) { printf "%d\n", NR * 1000 / 44100; exit } }'
}

screen_size() { xrandr | awk '/current/ { print $8 "x" $10 }' | tr -d ,; }
