#!/usr/bin/env bash
# The picture puzzle as a child plays it: open it from the launcher, choose
# the 3 x 3 board, shuffle, solve it by clicking, hear the applause, write a
# name, and find the best time again after the program has restarted.
#   e2e_picpuzzle.sh PATH/TO/brainlark
set -euo pipefail
prog=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d /tmp/e2e-picpuzzle.XXXXXX)
pids=()
prog_pid=""
passed=0

fail() {
  echo "FAIL: $*" >&2
  import -window root "$work/failure.png" 2>/dev/null && echo "screen at failure: $work/failure.png" >&2
  exit 1
}
cleanup() {
  [ -n "$prog_pid" ] && kill "$prog_pid" 2>/dev/null || true
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  [ -n "${pulse_pid:-}" ] && kill "$pulse_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  [ $passed = 1 ] && rm -rf "$work"
}
trap cleanup EXIT

# Waits up to $1 seconds for the command after it to succeed.
wait_for() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.2
  done
}

# --- A private desktop: X with 1024x768 and 800x600, openbox, a null sink.
start_session() {
  cat > "$work/xorg.conf" <<'CONF'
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
  local d=90
  while [ -e /tmp/.X11-unix/X$d ] || [ -e /tmp/.X$d-lock ]; do d=$((d + 1)); done
  Xorg ":$d" -noreset -nolisten tcp -config "$work/xorg.conf" -logfile "$work/xorg.log" -novtswitch -sharevts \
    >/dev/null 2>&1 &
  pids+=($!)
  export DISPLAY=":$d"
  wait_for 20 xrandr >/dev/null 2>&1 || fail "X server did not start"
  openbox >/dev/null 2>&1 &
  pids+=($!)

  export XDG_RUNTIME_DIR="$work/run"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  mkdir -p "$work/pulsehome"
  HOME="$work/pulsehome" pulseaudio -D -n --exit-idle-time=-1 --system=false --disallow-exit \
    --log-target="file:$work/pulse.log" --load=module-native-protocol-unix \
    --load="module-null-sink sink_name=probe_sink rate=44100" --load=module-always-sink 2>/dev/null
  export PULSE_SERVER="unix:$XDG_RUNTIME_DIR/pulse/native"
  wait_for 20 pactl info >/dev/null 2>&1 || fail "sound server did not start"
  pulse_pid=$(cat "$XDG_RUNTIME_DIR/pulse/pid" 2>/dev/null || true)
  pactl set-default-sink probe_sink
}

# --- The program and the puzzle window.
export XDG_CONFIG_HOME="$work/config"
ini="$XDG_CONFIG_HOME/brainlark/Pellwick.ini"

window_named() { xdotool search --name "$1" 2>/dev/null | head -1; }
has_window() { [ -n "$(window_named "$1")" ]; }
screen_is_800() { [ "$(xdotool getdisplaygeometry)" = "800 600" ]; }

start_program() {
  "$prog" >"$work/program.log" 2>&1 &
  prog_pid=$!
  wait_for 60 has_window '^Brainlark$' || fail "the main window did not appear"
  wait_for 30 screen_is_800 || fail "the display did not switch to 800x600"
}

stop_program() {
  kill -TERM "$prog_pid"
  wait "$prog_pid" 2>/dev/null || true
  prog_pid=""
}

# The launcher's puzzle button: the picture in the strip at (408, 520),
# 105 x 33 pixels.
main_window_active() { xdotool getactivewindow getwindowname 2>/dev/null | grep -q '^Brainlark$'; }
open_puzzle() {
  wait_for 30 main_window_active || fail "the main window did not become active"
  xdotool mousemove 460 536 click 1
  wait_for 30 has_window '^PicturePuzzle$' || fail "the puzzle button did not open the puzzle"
  puzzle=$(window_named '^PicturePuzzle$')
  local info x y width height
  info=$(xwininfo -id "$puzzle")
  x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
  y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
  width=$(awk '/Width:/ {print $2}' <<<"$info")
  height=$(awk '/Height:/ {print $2}' <<<"$info")
  # The client area is the window's bottom 253 x 345 pixels, below the menu.
  cx=$x
  cy=$((y + height - 345))
  [ "$width" = 253 ] || fail "the puzzle window is $width pixels wide, not 253"
}

click_client() {
  xdotool mousemove $((cx + $1)) $((cy + $2))
  sleep 0.2 # as a hand does: the pointer arrives, then the button goes down
  xdotool click 1 mousemove 5 5
}

shot() { import -window root "$work/shot.png"; }
pixel() { convert "$work/shot.png" -format "%[pixel:p{$((cx + $1)),$((cy + $2))}]" info:; }
# Fingerprints of the nine 72 x 72 tiles of the 3 x 3 board, in place order.
tile_hashes() {
  rm -f "$work"/tile-*.rgb
  convert "$work/shot.png" -crop "216x216+$((cx + 20))+$((cy + 20))" +repage -crop 72x72 +repage "rgb:$work/tile-%d.rgb"
  for p in $(seq 0 8); do md5sum <"$work/tile-$p.rgb" | cut -c1-32; done
}

# The piece on each place (1..8, 0 for the hole), from the tiles' pixels
# compared with the solved board's.
declare -A piece_of
read_board() {
  shot
  board=()
  local hash
  for hash in $(tile_hashes); do
    board+=("${piece_of[$hash]:-0}")
  done
}

board_is_3x3() { shot; [ "$(pixel 92 40)" = "srgb(212,208,200)" ]; }
board_shuffled() { read_board; [ "${board[*]}" != "1 2 3 4 5 6 7 8 0" ]; }
hole_at() { read_board; [ "${board[$1]}" = 0 ]; }

start_session
start_program
open_puzzle

# Size 3: open the list and pick the entry above "4" (again, should the list
# not have opened in time).
choose_3x3() {
  click_client 70 277
  sleep 0.3
  xdotool key Up Return
  xdotool mousemove 5 5
  board_is_3x3
}
wait_for 20 choose_3x3 || fail "the 3 x 3 board did not appear"
shot
p=0
for hash in $(tile_hashes); do
  p=$((p + 1))
  [ $p -le 8 ] && piece_of[$hash]=$p
done
[ ${#piece_of[@]} = 8 ] || fail "the solved board's tiles are not all different"

click_client 180 280 # Shuffle
wait_for 15 board_shuffled || fail "the Shuffle button did not shuffle the board"
read_board
echo "shuffled: ${board[*]}"
[ "$(printf '%s\n' "${board[@]}" | sort -n | tr '\n' ' ')" = "0 1 2 3 4 5 6 7 8 " ] || fail "could not read the board"

# Record the solve. The moves make short clicks; only the applause lasts.
parecord --latency-msec=20 --device=probe_sink.monitor --file-format=wav "$work/sound.wav" &
recorder=$!
pids+=($recorder)

g++ -std=c++20 -O2 -o "$work/solve" "$here/picpuzzle_solve.cpp"
mapfile -t clicks < <(echo "${board[@]}" | "$work/solve") || fail "no solution for ${board[*]}"
echo "solving in ${#clicks[@]} clicks"
sleep 1 # a solve in less than a second would not count as a time

for place in "${clicks[@]}"; do
  has_window '^High score$' && break
  click_client $((20 + place % 3 * 72 + 36)) $((20 + place / 3 * 72 + 36))
  wait_for 10 hole_at "$place" || has_window '^High score$' || fail "clicking place $place did not move its tile"
done

wait_for 15 has_window '^High score$' || fail "no name box after the solve"
sleep 3 # the applause goes on under the name box
kill -INT "$recorder"
wait "$recorder" 2>/dev/null || true

# The recording cut at every tenth of a second of silence; the applause is
# the one piece longer than a second and a half.
mkdir "$work/pieces"
sox "$work/sound.wav" "$work/pieces/piece.wav" silence 1 0.01 0.5% 1 0.1 0.5% : newfile : restart
longest=$(for piece in "$work"/pieces/*.wav; do soxi -D "$piece"; done | sort -g | tail -1)
echo "longest sound: ${longest:-0} s"
awk -v l="${longest:-0}" 'BEGIN { exit !(l > 1.5) }' || fail "no applause was heard"

xdotool windowactivate --sync "$(window_named '^High score$')" type --delay 50 "Robin"
xdotool key Return
player_saved() { grep -q '^Player3=Robin$' "$ini" 2>/dev/null; }
wait_for 15 player_saved || fail "the name was not stored"
best=$(sed -n 's/^3=//p' "$ini")
[[ $best =~ ^[0-9]+$ ]] && [ "$best" -gt 0 ] || fail "no best time stored for size 3 (got '$best')"
echo "best time for 3 x 3: $best s by Robin"

# Close the puzzle and end the program; the time stays.
xdotool windowactivate --sync "$puzzle" key alt+F4
gone() { ! has_window '^PicturePuzzle$'; }
wait_for 15 gone || fail "the puzzle window did not close"
stop_program
start_program
open_puzzle
xdotool windowactivate --sync "$puzzle" key alt+g h
wait_for 15 has_window '^High score$' || fail "the best-times table did not open after the restart"
import -window root "$work/table.png"
grep -q "^3=$best\$" "$ini" || fail "the best time changed after the restart"
xdotool key Return
echo PASS
passed=1
