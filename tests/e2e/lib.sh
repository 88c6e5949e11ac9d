# Shared helpers of the end-to-end tests: a private desktop session with an
# X server that can switch display modes (Xorg, dummy driver), a window
# manager and a sound server whose output can be recorded.
#
#   source "$(dirname "$0")/lib.sh"
#   e2e_start               # sets DISPLAY, XDG_RUNTIME_DIR, PULSE_SERVER,
#                           # XDG_CONFIG_HOME (fresh settings), E2E_WORK
#   wait_until 20 "what" cmd args...
#   e2e_record_start file.wav / e2e_record_stop
#   everything is stopped on exit.
set -euo pipefail

E2E_PIDS=()
E2E_WORK=""
E2E_RECORD_PID=""

e2e_log() { echo "[e2e $(date +%H:%M:%S)] $*" >&2; }
e2e_fail() { echo "FAIL: $*" >&2; exit 1; }

e2e_need() {
  local missing=()
  for pair in Xorg:xserver-xorg-core /usr/lib/xorg/modules/drivers/dummy_drv.so:xserver-xorg-video-dummy \
              openbox:openbox pulseaudio:pulseaudio parecord:pulseaudio-utils xdotool:xdotool \
              xrandr:x11-xserver-utils import:imagemagick sox:sox; do
    local what=${pair%%:*} pkg=${pair#*:}
    if [[ $what == /* ]]; then [ -e "$what" ] || missing+=("$pkg"); else command -v "$what" >/dev/null || missing+=("$pkg"); fi
  done
  [ ${#missing[@]} -eq 0 ] || e2e_fail "missing packages: ${missing[*]} (run tools/dev.sh test)"
}

e2e_stop() {
  local rc=$?
  [ -n "$E2E_RECORD_PID" ] && kill -INT "$E2E_RECORD_PID" 2>/dev/null || true
  for ((i=${#E2E_PIDS[@]}-1; i>=0; i--)); do kill "${E2E_PIDS[i]}" 2>/dev/null || true; done
  if [ -n "${XDG_RUNTIME_DIR:-}" ] && [ -f "$XDG_RUNTIME_DIR/pulse/pid" ]; then
    kill "$(cat "$XDG_RUNTIME_DIR/pulse/pid")" 2>/dev/null || true
  fi
  wait 2>/dev/null || true
  if [ $rc -ne 0 ] && [ -n "$E2E_WORK" ] && [ -f "$E2E_WORK/program.log" ]; then
    echo "--- program output ---" >&2; tail -30 "$E2E_WORK/program.log" >&2
  fi
  [ -n "$E2E_WORK" ] && [ -z "${E2E_KEEP:-}" ] && rm -rf "$E2E_WORK"
  return $rc
}

# wait_until SECONDS DESCRIPTION CMD...: polls CMD until it succeeds.
wait_until() {
  local seconds=$1 what=$2; shift 2
  local deadline=$((SECONDS + seconds))
  until "$@" >/dev/null 2>&1; do
    [ $SECONDS -lt $deadline ] || e2e_fail "timed out after ${seconds}s waiting for: $what"
    sleep 0.2
  done
}

e2e_start() {
  e2e_need
  E2E_WORK=$(mktemp -d /tmp/brainlark-e2e.XXXXXX)
  trap e2e_stop EXIT
  cat > "$E2E_WORK/xorg.conf" <<'CONF'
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
  local d=100
  while [ -e /tmp/.X11-unix/X$d ] || [ -e /tmp/.X$d-lock ]; do d=$((d+1)); done
  Xorg ":$d" -noreset -nolisten tcp -config "$E2E_WORK/xorg.conf" -logfile "$E2E_WORK/xorg.log" \
    -novtswitch -sharevts >/dev/null 2>&1 &
  E2E_PIDS+=($!)
  export DISPLAY=":$d"
  wait_until 30 "the X server" xrandr
  openbox >/dev/null 2>&1 &
  E2E_PIDS+=($!)

  export XDG_RUNTIME_DIR="$E2E_WORK/run"; mkdir -m 700 "$XDG_RUNTIME_DIR"
  export XDG_CONFIG_HOME="$E2E_WORK/config"; mkdir -p "$XDG_CONFIG_HOME"
  mkdir -p "$E2E_WORK/pulsehome"
  HOME="$E2E_WORK/pulsehome" pulseaudio -D -n --exit-idle-time=-1 --system=false --disallow-exit \
    --log-target="file:$E2E_WORK/pulse.log" --load=module-native-protocol-unix \
    --load="module-null-sink sink_name=e2e_sink rate=44100" --load=module-always-sink 2>/dev/null || true
  export PULSE_SERVER="unix:$XDG_RUNTIME_DIR/pulse/native"
  wait_until 20 "the sound server" pactl info
  pactl set-default-sink e2e_sink
}

e2e_record_start() {
  parecord --latency-msec=20 --device=e2e_sink.monitor --file-format=wav "$1" &
  E2E_RECORD_PID=$!
}

e2e_record_stop() {
  [ -n "$E2E_RECORD_PID" ] || return 0
  kill -INT "$E2E_RECORD_PID" 2>/dev/null || true
  wait "$E2E_RECORD_PID" 2>/dev/null || true
  E2E_RECORD_PID=""
}

# The RMS amplitude of a recording (0..1).
e2e_rms() { sox "$1" -n stat 2>&1 | awk '/RMS +amplitude/ {print $3}'; }

# The current screen size, e.g. 800x600.
e2e_screen() { xrandr | awk '/\*/ {print $1; exit}'; }
screen_is() { [ "$(e2e_screen)" = "$1" ]; }

# The colour of one pixel of the screen, as "R,G,B" (0..255).
e2e_pixel() {
  import -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null |
    sed -n 's/.*(\([0-9.]*\),\([0-9.]*\),\([0-9.]*\).*/\1,\2,\3/p' | head -1 |
    awk -F, '{printf "%d,%d,%d\n", $1, $2, $3}'
}

# Starts the program in the background; its output goes to program.log.
e2e_launch() {
  "$@" >"$E2E_WORK/program.log" 2>&1 &
  E2E_PROGRAM_PID=$!
}
program_running() { kill -0 "$E2E_PROGRAM_PID" 2>/dev/null; }
program_ended() { ! program_running; }

# The first visible top-level window of the program, and its size (WxH).
program_window() { xdotool search --onlyvisible --pid "$E2E_PROGRAM_PID" 2>/dev/null | head -1; }
program_window_size() {
  local w; w=$(program_window); [ -n "$w" ] || return 1
  xdotool getwindowgeometry "$w" | awk '/Geometry:/ {print $2}'
}
program_window_is() { [ "$(program_window_size)" = "$1" ]; }
