# Shared helpers of the end-to-end tests: a private desktop session with an
# X server that can switch display modes (Xorg, dummy driver), a window
# manager and a sound server whose output is recorded. Each helper has one
# name; everything is stopped on exit.
#
# A test must pass on a machine twice as fast or three times as slow as the
# one it was written on: wait for a condition with a generous deadline rather
# than sleeping, compare timings with each other rather than with a fixed
# figure, and never send an event to a window that the event itself may
# destroy (xdotool fails when the window is gone before the key comes up).
#
#   source "$(dirname "$0")/lib.sh"
#   e2e_start              session: sets DISPLAY, XDG_RUNTIME_DIR, PULSE_SERVER,
#                          XDG_CONFIG_HOME (fresh settings), E2E_WORK, E2E_SINK;
#                          e2e_start SIZE 1280x1024: two outputs, the second
#                          right of the primary one (second_output SIZE left|right);
#                          mirror_output: a second output showing the primary's picture
#   e2e_start_wayland [SIZE]  the same on a Wayland desktop (mutter, XWayland);
#                          also OUTER, OUTPUT_WINDOW, WAYLAND_DISPLAY;
#                          outer CMD..., outer_shot FILE; SIZE "A,B": two
#                          monitors, A at 0,0 and primary (wayland_monitors
#                          arranges them otherwise)
#   e2e_fail MESSAGE       fails the test (keeps a screenshot in /tmp)
#   wait_until SECONDS WHAT CMD...   polls CMD; fails the test on a timeout
#   try_for SECONDS CMD...           polls CMD; returns 1 on a timeout
#   e2e_launch CMD...      starts the program (E2E_PROGRAM_PID, program.log);
#                          program_running, program_ended, end_program
#   program_window, program_window_size, program_window_is WxH,
#   main_window [WxH]
#   window_named RE, window_shown RE, window_gone RE, window_active RE,
#   window_is_active ID, try_activate ID, activate_window ID, window_geometry ID
#   screen_size, screen_is WxH, screen_pixel X Y, image_pixel FILE X Y
#   program_processes, no_program_process   the program's processes (guardians too)
#   pause_sound_server, resume_sound_server   SIGSTOP/SIGCONT of the server
#   start_recording        records all sound; recording_position,
#                          sound_peak, sound_above, quiet_for, loud_for,
#                          first_sound_ms, recording_wav
set -euo pipefail

E2E_PIDS=()
E2E_WORK=""
E2E_SINK=e2e_sink
E2E_PROGRAM_PID=""

e2e_fail() {
  if [ -n "${DISPLAY:-}" ] && [ -n "$E2E_WORK" ]; then
    local shot
    shot=/tmp/$(basename "$0" .sh)-failure.png
    if [ -n "${OUTPUT_WINDOW:-}" ]; then outer_shot "$shot"; else import -window root "$shot"; fi 2>/dev/null &&
      echo "screen at failure: $shot" >&2
  fi
  echo "FAIL: $*" >&2
  exit 1
}

e2e_need() {
  local missing=()
  for pair in Xorg:xserver-xorg-core /usr/lib/xorg/modules/drivers/dummy_drv.so:xserver-xorg-video-dummy \
              openbox:openbox pulseaudio:pulseaudio parec:pulseaudio-utils xdotool:xdotool \
              xrandr:x11-xserver-utils import:imagemagick sox:sox; do
    local what=${pair%%:*} pkg=${pair#*:}
    if [[ $what == /* ]]; then [ -e "$what" ] || missing+=("$pkg"); else command -v "$what" >/dev/null || missing+=("$pkg"); fi
  done
  [ ${#missing[@]} -eq 0 ] || e2e_fail "missing packages: ${missing[*]} (run tools/dev.sh test)"
}

e2e_stop() {
  local rc=$?
  # A sound server stopped by the test ends only once it goes on, and the
  # program may be waiting on it.
  if [ -n "${XDG_RUNTIME_DIR:-}" ] && [ -f "$XDG_RUNTIME_DIR/pulse/pid" ]; then
    resume_sound_server 2>/dev/null || true
  fi
  for ((i=${#E2E_PIDS[@]}-1; i>=0; i--)); do kill "${E2E_PIDS[i]}" 2>/dev/null || true; done
  [ -n "$E2E_PROGRAM_PID" ] && kill "$E2E_PROGRAM_PID" 2>/dev/null || true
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

# try_for SECONDS CMD...: polls CMD (in this shell, quietly) until it
# succeeds; returns 1 when SECONDS pass first.
try_for() {
  local deadline=$((SECONDS + $1)); shift
  until "$@" >/dev/null 2>&1; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.2
  done
}

# wait_until SECONDS WHAT CMD...: like try_for, but a timeout fails the test.
wait_until() {
  local seconds=$1 what=$2; shift 2
  try_for "$seconds" "$@" || e2e_fail "timed out after ${seconds}s waiting for: $what"
}

# e2e_xserver SIZE [1280x1024]: the private X server (1024x768 or 1920x1080,
# both able to switch to 800x600); sets DISPLAY. A second size is offered for
# a second output (see second_output).
e2e_xserver() {
  local modes='"1024x768" "800x600"' virtual="1024 768" wide=""
  if [ "$1" = 1920x1080 ]; then
    modes='"1920x1080" "1024x768" "800x600"' virtual="1920 1080"
    wide='Modeline "1920x1080" 173.00 1920 2048 2248 2576 1080 1083 1088 1120 -hsync +vsync'
  fi
  if [ "${2:-}" = 1280x1024 ]; then
    # Every mode must fit the largest screen to be offered at all.
    local vw=${virtual% *} vh=${virtual#* }
    modes="$modes \"1280x1024\"" virtual="$((vw > 1280 ? vw : 1280)) $((vh > 1024 ? vh : 1024))"
    wide="$wide
    Modeline \"1280x1024\" 108.00 1280 1328 1440 1688 1024 1025 1028 1066 +hsync +vsync"
  fi
  cat > "$E2E_WORK/xorg.conf" <<CONF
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
    $wide
EndSection
Section "Screen"
    Identifier "screen"
    Device "dummy"
    Monitor "mon"
    DefaultDepth 24
    SubSection "Display"
        Depth 24
        Modes $modes
        Virtual $virtual
    EndSubSection
EndSection
CONF
  # The server takes the first free display itself and writes its number
  # into the file: tests started at the same moment never share a display.
  Xorg -displayfd 3 -noreset -nolisten tcp -config "$E2E_WORK/xorg.conf" -logfile "$E2E_WORK/xorg.log" \
    -novtswitch -sharevts 3>"$E2E_WORK/display" >/dev/null 2>&1 &
  E2E_PIDS+=($!)
  wait_until 30 "the X server to take a display" grep -q '^[0-9]' "$E2E_WORK/display"
  export DISPLAY=":$(head -1 "$E2E_WORK/display")"
  wait_until 30 "the X server" xrandr
}

# The sound server, with the settings folder and the runtime folder.
e2e_sound() {
  export XDG_RUNTIME_DIR="$E2E_WORK/run"; mkdir -p -m 700 "$XDG_RUNTIME_DIR"
  export XDG_CONFIG_HOME="$E2E_WORK/config"; mkdir -p "$XDG_CONFIG_HOME"
  mkdir -p "$E2E_WORK/pulsehome"
  HOME="$E2E_WORK/pulsehome" pulseaudio -D -n --exit-idle-time=-1 --system=false --disallow-exit \
    --log-target="file:$E2E_WORK/pulse.log" --load=module-native-protocol-unix \
    --load="module-null-sink sink_name=$E2E_SINK rate=44100" --load=module-always-sink 2>/dev/null || true
  export PULSE_SERVER="unix:$XDG_RUNTIME_DIR/pulse/native"
  wait_until 20 "the sound server" pactl info
  pactl set-default-sink "$E2E_SINK"
}

# The character stands over the bottom-left corner, away from the quiz: its
# stored place, written before the program starts.
character_bottom_left() {
  mkdir -p "$XDG_CONFIG_HOME/brainlark"
  printf '[Merlin]\nTop=440\nLeft=0\n' > "$XDG_CONFIG_HOME/brainlark/Quenby.ini"
}

# Stops the sound server's process where it is (as a hung server would be:
# its clients' calls wait), and lets it go on.
pause_sound_server() { kill -STOP "$(cat "$XDG_RUNTIME_DIR/pulse/pid")"; }
resume_sound_server() { kill -CONT "$(cat "$XDG_RUNTIME_DIR/pulse/pid")"; }

e2e_start() { # [SIZE [1280x1024]]
  e2e_need
  E2E_WORK=$(mktemp -d /tmp/brainlark-e2e.XXXXXX)
  trap e2e_stop EXIT
  e2e_xserver "${1:-1024x768}" "${2:-}"
  [ -z "${2:-}" ] || second_output "$2" right
  openbox >/dev/null 2>&1 &
  E2E_PIDS+=($!)
  # Focus, Alt+F4 and full-screen windows are the window manager's: it must
  # be managing the screen before the program maps its first window.
  wait_until 30 "the window manager" wm_running
  e2e_sound
}

# e2e_start_wayland [SIZE]: a Wayland desktop as GNOME's (mutter with
# XWayland), nested in the private X server, with an output of SIZE
# (1024x768 or 1920x1080). DISPLAY is XWayland's, where the program runs;
# OUTER is the X server that shows the compositor's output, in its window
# OUTPUT_WINDOW. Input and pictures go through OUTER, as a person at the
# screen would: outer xdotool ..., outer_shot FILE.
e2e_start_wayland() {
  local size=${1:-1024x768} specs=${1:-1024x768} monitors=0 line
  e2e_need
  command -v mutter >/dev/null && command -v Xwayland >/dev/null && command -v dbus-run-session >/dev/null &&
    command -v gdbus >/dev/null || e2e_fail "missing packages: mutter xwayland dbus libglib2.0-bin (run tools/dev.sh test)"
  E2E_WORK=$(mktemp -d /tmp/brainlark-e2e.XXXXXX)
  trap e2e_stop EXIT
  if [[ $size == *,* ]]; then
    # Two monitors: the compositor's output window spans both.
    local a=${size%,*} b=${size#*,}
    monitors=2 specs="$a:$b" E2E_MONITOR_SPECS="$a:$b"
    size="$(( ${a%x*} + ${b%x*} ))x$(( ${a#*x} > ${b#*x} ? ${a#*x} : ${b#*x} ))"
    e2e_xserver 1920x1080
    # The pointer stays on the server's outputs: one mode of that size.
    local w=${size%x*} h=${size#*x}
    xrandr --newmode "$size" "$(( (w + 160) * (h + 30) * 60 / 1000000 ))" \
      "$w" $((w + 48)) $((w + 80)) $((w + 160)) "$h" $((h + 3)) $((h + 8)) $((h + 30)) +hsync +vsync
    xrandr --addmode DUMMY0 "$size"
    xrandr --output DUMMY0 --mode "$size"
  else
    e2e_xserver "$size"
  fi
  export OUTER=$DISPLAY
  e2e_sound
  # The compositor runs a command with XWayland's display and key set: it
  # reports them, its session bus and the compositor's process, and then
  # waits.
  MUTTER_DEBUG_DUMMY_MODE_SPECS=$specs MUTTER_DEBUG_NUM_DUMMY_MONITORS=$(( monitors ? 2 : 1 )) dbus-run-session -- \
    mutter --nested --wayland --wayland-display="wayland-e2e-$$" -- \
    sh -c 'echo "$DISPLAY $PPID $XAUTHORITY $DBUS_SESSION_BUS_ADDRESS" > "$1.part" && mv "$1.part" "$1" && exec sleep infinity' sh "$E2E_WORK/wayland" \
    >"$E2E_WORK/mutter.log" 2>&1 &
  wait_until 60 "the compositor" test -s "$E2E_WORK/wayland"
  read -r line E2E_COMPOSITOR_PID XAUTHORITY E2E_SESSION_BUS < "$E2E_WORK/wayland"
  # Stopping the compositor ends its session bus and its command as well.
  E2E_PIDS+=("$E2E_COMPOSITOR_PID")
  export DISPLAY=$line XAUTHORITY WAYLAND_DISPLAY="wayland-e2e-$$"
  wait_until 60 "XWayland" xrandr
  [ $monitors = 0 ] || wayland_monitors "${E2E_MONITOR_SPECS%:*}" "${E2E_MONITOR_SPECS#*:}" left
  OUTPUT_WINDOW=""
  wait_until 30 "the compositor's output window" find_output_window "$size"
  export OUTPUT_WINDOW
  # The nested compositor takes the first button press on its output for
  # itself; a person's first click goes to the empty desktop, before the
  # program starts.
  outer xdotool mousemove --window "$OUTPUT_WINDOW" 5 5 click 1
}
# wayland_monitors LEFT RIGHT PRIMARY: the two monitors (by size) side by
# side at their own sizes, LEFT at 0,0, and PRIMARY (left or right) the
# primary one, as the desktop's display settings would set them.
wayland_monitors() {
  local state serial left=$1 right=$2 lp=false rp=false
  [ "$3" = left ] && lp=true || rp=true
  state=$(mutter_display_config GetCurrentState) || e2e_fail "the compositor's display settings do not answer"
  serial=$(sed -n 's/^(uint32 \([0-9]*\),.*/\1/p' <<<"$state")
  # The compositor's dummy monitors are LVDS1 and LVDS2, in the order their
  # sizes were given.
  monitor_connector() { [ "$1" = "${E2E_MONITOR_SPECS%:*}" ] && echo LVDS1 || echo LVDS2; }
  monitor_mode() { grep -o "'$1@[0-9.]*'" <<<"$state" | head -1; }
  mutter_display_config ApplyMonitorsConfig "$serial" 1 \
    "[(0, 0, 1.0, 0, $lp, [('$(monitor_connector "$left")', $(monitor_mode "$left"), @a{sv} {})]),
      (${left%x*}, 0, 1.0, 0, $rp, [('$(monitor_connector "$right")', $(monitor_mode "$right"), @a{sv} {})])]" \
    "@a{sv} {}" >/dev/null || e2e_fail "the compositor refused the monitors $left and $right"
  local lline="connected $([ $lp = true ] && echo "primary ")$left+0+0"
  local rline="connected $([ $rp = true ] && echo "primary ")$right+${left%x*}+0"
  wait_until 30 "the monitors $left and $right side by side" \
    eval 'xrandr | grep -q "^XWAYLAND[0-9]* $lline" && xrandr | grep -q "^XWAYLAND[0-9]* $rline"'
}
mutter_display_config() {
  DBUS_SESSION_BUS_ADDRESS=$E2E_SESSION_BUS gdbus call --session --dest org.gnome.Mutter.DisplayConfig \
    --object-path /org/gnome/Mutter/DisplayConfig --method "org.gnome.Mutter.DisplayConfig.$1" "${@:2}"
}

find_output_window() {
  OUTPUT_WINDOW=$(outer xwininfo -root -children 2>/dev/null | awk -v g=" $1+" 'index($0, g) {print $1; exit}')
  [ -n "$OUTPUT_WINDOW" ]
}
# Runs a command on the outer X server (input, pictures of the output).
outer() { DISPLAY=$OUTER XAUTHORITY= "$@"; }
outer_shot() { outer import -window "$OUTPUT_WINDOW" "$1"; }

# second_output SIZE left|right: a second output, DUMMY1, at SIZE beside the
# first (DUMMY0, the primary one), on its right or on its left; both at the
# top (desktop-session --second-monitor's recipe).
second_output() {
  local first; first=$(xrandr | awk '/^DUMMY0 / {print $3 == "primary" ? $4 : $3}'); first=${first%%+*}
  xrandr --addmode DUMMY1 "$1" 2>/dev/null || true
  if [ "$2" = right ]; then
    xrandr --output DUMMY0 --pos 0x0 --primary --output DUMMY1 --mode "$1" --pos "${first%x*}x0"
  else
    xrandr --output DUMMY1 --mode "$1" --pos 0x0 --output DUMMY0 --pos "${1%x*}x0" --primary
  fi
}

# A window manager announces itself on the root window.
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }

# The current screen size, e.g. 800x600.
screen_size() { xrandr | awk '/current/ { print $8 "x" $10 }' | tr -d ,; }
screen_is() { [ "$(screen_size)" = "$1" ]; }

# The colour of one pixel of the screen, or of an image file, as "R,G,B".
screen_pixel() { image_pixel - "$1" "$2"; }
image_pixel() { # FILE X Y (FILE "-": the screen now)
  { if [ "$1" = - ]; then import -window root -crop "1x1+$2+$3" -depth 8 txt:-
    else convert "$1" -crop "1x1+$2+$3" -depth 8 txt:-; fi; } 2>/dev/null |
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
# Asks the program to end (SIGTERM) and waits until it has.
end_program() {
  kill -TERM "$E2E_PROGRAM_PID"
  wait_until "${1:-20}" "the program to end" program_ended
  wait "$E2E_PROGRAM_PID" 2>/dev/null || true
}

# The first visible top-level window of the program, and its size (WxH).
program_window() { xdotool search --onlyvisible --pid "$E2E_PROGRAM_PID" 2>/dev/null | head -1; }
program_window_size() {
  local w; w=$(program_window); [ -n "$w" ] || return 1
  xdotool getwindowgeometry "$w" | awk '/Geometry:/ {print $2}'
}
program_window_is() { [ "$(program_window_size)" = "$1" ]; }
# The main window: the program's window that fills the screen (WxH, by
# default the switched screen's 800x600).
main_window() {
  local w size=${1:-800x600}
  for w in $(xdotool search --onlyvisible --pid "$E2E_PROGRAM_PID" 2>/dev/null); do
    [ "$(xdotool getwindowgeometry "$w" 2>/dev/null | awk '/Geometry:/ {print $2}')" = "$size" ] || continue
    echo "$w"
    return 0
  done
  return 1
}

# Visible windows by title (an extended regular expression, e.g. '^Talk It$').
window_named() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1; }
window_shown() { [ -n "$(window_named "$1")" ]; }
window_gone() { ! window_shown "$1"; }
# Sets win_x, win_y, win_w and win_h to window ID's place and size once it
# keeps still: the window manager places a new window a moment after it is
# shown, and a menu bar may join it later still.
window_geometry() {
  local last="" now i
  for ((i = 0; i < 60; i++)); do
    now=$(xwininfo -id "$1" 2>/dev/null | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
      /Width:/ {w=$2} /Height:/ {h=$2} END {if (w) print x, y, w, h}')
    if [ -n "$now" ] && [ "$now" = "$last" ]; then
      read -r win_x win_y win_w win_h <<<"$now"
      return 0
    fi
    last=$now
    sleep 0.3
  done
  e2e_fail "window $1 does not keep still (last seen at $last)"
}

# The window with the keyboard focus has a title matching RE.
window_active() { xdotool getactivewindow getwindowname 2>/dev/null | grep -Eq "$1"; }
# The window with the keyboard focus is window ID.
window_is_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
# Gives window ID the keyboard focus and waits until it has it (xdotool's
# own --sync waits without end when the focus goes elsewhere): try_activate
# returns 1 after SECONDS (default 5), activate_window fails the test.
try_activate() {
  xdotool windowactivate "$1" 2>/dev/null || true
  try_for "${2:-5}" window_is_active "$1"
}
activate_window() {
  try_activate "$1" 15 || e2e_fail "timed out after 15s waiting for: window $1 to take the keyboard"
}

# Records everything played into $RECORDING (raw signed 16-bit, mono,
# 44.1 kHz, 88200 bytes a second), so a test can measure the sound after a
# given moment.
start_recording() {
  RECORDING="$E2E_WORK/recording.raw"
  parec --device="$E2E_SINK.monitor" --format=s16le --rate=44100 --channels=1 --latency-msec=20 \
    > "$RECORDING" 2>/dev/null &
  E2E_PIDS+=($!)
  wait_until 10 "the recorder" test -s "$RECORDING"
}

# Bytes recorded so far (a position for the helpers below).
recording_position() { stat -c %s "$RECORDING"; }

# The recording from byte FROM to byte TO (or the end) as raw samples.
recording_part() {
  local from=${1:-0} to=${2:-} len
  if [ -n "$to" ]; then len=$((to - from)); else len=$(( $(recording_position) - from )); fi
  [ "$len" -gt 0 ] || return 0
  # The recorder is still writing: tail may end on a broken pipe.
  (set +o pipefail; tail -c +$((from + 1)) "$RECORDING" | head -c "$len")
}

# The recording from byte FROM to byte TO (or the end) as a WAV file.
recording_wav() { # FROM TO|"" FILE
  recording_part "$1" "$2" | sox -t raw -r 44100 -e signed -b 16 -c 1 - "$3"
}

# Peak amplitude (0..1) of the recording from byte FROM to byte TO (or the end).
sound_peak() {
  local peak
  peak=$(recording_part "$@" | sox -t raw -r 44100 -e signed -b 16 -c 1 - -n stat 2>&1 |
    awk '/Maximum amplitude/ {print $3}')
  echo "${peak:-0}"
}

# Succeeds when the recording from byte FROM on peaks above LEVEL.
sound_above() { awk -v p="$(sound_peak "$1")" -v l="$2" 'BEGIN { exit !(p > l) }'; }

# Succeeds when the last SECONDS (whole) of the recording are silent (peak
# below LEVEL), or peak above LEVEL for loud_for.
quiet_for() {
  local now from
  now=$(recording_position); from=$((now - $1 * 88200))
  [ $from -gt 0 ] || return 1
  awk -v p="$(sound_peak $from "$now")" -v l="$2" 'BEGIN { exit !(p < l) }'
}
loud_for() {
  local now from
  now=$(recording_position); from=$((now - $1 * 88200))
  [ $from -gt 0 ] || from=0
  awk -v p="$(sound_peak $from "$now")" -v l="$2" 'BEGIN { exit !(p > l) }'
}

# Milliseconds from byte FROM of the recording to the first sample above
# LEVEL (0..1); nothing when there is none.
first_sound_ms() {
  local from=$1 level=$2
  (set +o pipefail
   tail -c +$((from + 1)) "$RECORDING" | od -An -v -t d2 -w2 \
     | awk -v l="$level" '{ v = $1 < 0 ? -$1 : $1; if (v > l * 32768) { printf "%d\n", NR * 1000 / 44100; exit } }')
}

# Milliseconds on the monotonic clock; since_ms T MS: MS have passed since T.
now_ms() { echo $(( $(date +%s%N) / 1000000 )); }
since_ms() { [ $(( $(now_ms) - $1 )) -ge "$2" ]; }

# The launcher's piano button; sets piano_ms to the time until the piano's
# window showed (waiting longer than a test allows, to tell how long), and
# win_x.. to its place.
open_piano() {
  local start
  start=$(now_ms)
  xdotool mousemove 335 537 click 1
  wait_until 30 "the piano" window_shown '^Musical Piano$'
  piano_ms=$(( $(now_ms) - start ))
  wait_until 10 "the piano to take the keyboard" window_active '^Musical Piano$'
  window_geometry "$(window_named '^Musical Piano$')"
}
close_piano() {
  xdotool key alt+F4
  wait_until 10 "the piano to close" window_gone '^Musical Piano$'
}

# A wrong answer to the easy clue, on the switched 800x600 screen: the
# character says so. The training view then takes the answer box away.
answer_box_shown() { [ "$(screen_pixel 600 328)" = "255,255,255" ]; }
answer_box_gone() { ! answer_box_shown; }
answer() {
  xdotool mousemove 600 92 sleep 0.2 click 1 sleep 0.1 mousemove 400 580
  wait_until 10 "the answer box" answer_box_shown
  xdotool type --delay 30 "zzz"
  xdotool key Return
  xdotool mousemove 528 92 sleep 0.2 click 1 sleep 0.1 mousemove 400 580
  wait_until 10 "the training view after the answer" answer_box_gone
}

# click_exit [MS]: clicks the launcher's Exit and waits for the end; sets
# exit_code, exit_ms and display_ms (click to the screen's return). Fails
# the test unless the program ends with code 0, the screen back at 1024x768,
# within MS when given.
click_exit() {
  local start
  start=$(now_ms)
  xdotool mousemove 588 536 click 1
  wait_until 20 "the display to come back on Exit" screen_is 1024x768
  display_ms=$(( $(now_ms) - start ))
  wait_until 20 "the program to end on Exit" program_ended
  exit_ms=$(( $(now_ms) - start ))
  exit_code=0
  wait "$E2E_PROGRAM_PID" || exit_code=$?
  local screen; screen=$(screen_size)
  echo "on Exit the display came back in ${display_ms} ms, the program ended in ${exit_ms} ms with code $exit_code, screen $screen"
  [ "$exit_code" = 0 ] || e2e_fail "the program ended with code $exit_code"
  [ "$screen" = 1024x768 ] || e2e_fail "the screen is $screen after the end, not 1024x768"
  [ -z "${1:-}" ] || [ "$exit_ms" -lt "$1" ] || e2e_fail "the program took ${exit_ms} ms to end on Exit"
}

# mirror_output: a second output, DUMMY1, showing the same picture as the
# primary one, DUMMY0: on a CRTC of its own, at the same place and size, the
# screen as large as the primary (desktop-session --second-monitor 1024x768
# --mirror's recipe, as a laptop with a projector in clone mode).
mirror_output() {
  local size; size=$(screen_size)
  xrandr --output DUMMY0 --primary
  xrandr --addmode DUMMY1 "$size" 2>/dev/null || true
  xrandr --output DUMMY1 --mode "$size" --same-as DUMMY0
  xrandr --fb "$size"
}

# The processes of the program (brainlark and its guardian, brainlark-guard)
# on this session's display, whoever started them; zombies do not count.
program_processes() {
  local p
  for p in $(pgrep -x 'brainlark|brainlark-guard' || true); do
    tr '\0' '\n' <"/proc/$p/environ" 2>/dev/null | grep -qx "DISPLAY=$DISPLAY" && echo "$p"
  done
  return 0
}
no_program_process() { [ -z "$(program_processes)" ]; }
