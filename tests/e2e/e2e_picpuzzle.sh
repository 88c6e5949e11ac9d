#!/usr/bin/env bash
# The picture puzzle as a child plays it: open it from the launcher, choose
# the 3 x 3 board, shuffle, solve it by clicking, hear the applause, write a
# name, and find the best time again after the program has restarted.
#   e2e_picpuzzle.sh PATH/TO/brainlark
source "$(dirname "$0")/lib.sh"
prog=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
prog_pid=""

fail() {
  import -window root "$E2E_WORK/failure.png" 2>/dev/null && cp "$E2E_WORK/failure.png" /tmp/e2e-picpuzzle-failure.png \
    && echo "screen at failure: /tmp/e2e-picpuzzle-failure.png" >&2
  e2e_fail "$*"
}

# within SECONDS CMD...: waits for CMD to succeed; fails the wait otherwise.
within() { local seconds=$1; shift; wait_for "$seconds" "$*" "$@"; }

e2e_start
work=$E2E_WORK

# --- The program and the puzzle window.
ini="$XDG_CONFIG_HOME/brainlark/Pellwick.ini"

window_named() { xdotool search --name "$1" 2>/dev/null | head -1; }
has_window() { [ -n "$(window_named "$1")" ]; }
screen_is_800() { [ "$(xdotool getdisplaygeometry)" = "800 600" ]; }

start_program() {
  "$prog" >"$work/program.log" 2>&1 &
  prog_pid=$!
  within 60 has_window '^Brainlark$' || fail "the main window did not appear"
  within 30 screen_is_800 || fail "the display did not switch to 800x600"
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
  within 30 main_window_active || fail "the main window did not become active"
  xdotool mousemove 460 536 click 1
  within 30 has_window '^PicturePuzzle$' || fail "the puzzle button did not open the puzzle"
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
within 20 choose_3x3 || fail "the 3 x 3 board did not appear"
shot
p=0
for hash in $(tile_hashes); do
  p=$((p + 1))
  [ $p -le 8 ] && piece_of[$hash]=$p
done
[ ${#piece_of[@]} = 8 ] || fail "the solved board's tiles are not all different"

click_client 180 280 # Shuffle
within 15 board_shuffled || fail "the Shuffle button did not shuffle the board"
read_board
echo "shuffled: ${board[*]}"
[ "$(printf '%s\n' "${board[@]}" | sort -n | tr '\n' ' ')" = "0 1 2 3 4 5 6 7 8 " ] || fail "could not read the board"

# Record the solve. The moves make short clicks; only the applause lasts.
parecord --latency-msec=20 --device=e2e_sink.monitor --file-format=wav "$work/sound.wav" &
recorder=$!
E2E_PIDS+=($recorder)

g++ -std=c++20 -O2 -o "$work/solve" "$here/picpuzzle_solve.cpp"
mapfile -t clicks < <(echo "${board[@]}" | "$work/solve") || fail "no solution for ${board[*]}"
echo "solving in ${#clicks[@]} clicks"
sleep 1 # a solve in less than a second would not count as a time

for place in "${clicks[@]}"; do
  has_window '^High score$' && break
  click_client $((20 + place % 3 * 72 + 36)) $((20 + place / 3 * 72 + 36))
  within 10 hole_at "$place" || has_window '^High score$' || fail "clicking place $place did not move its tile"
done

within 15 has_window '^High score$' || fail "no name box after the solve"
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
within 15 player_saved || fail "the name was not stored"
best=$(sed -n 's/^3=//p' "$ini")
[[ $best =~ ^[0-9]+$ ]] && [ "$best" -gt 0 ] || fail "no best time stored for size 3 (got '$best')"
echo "best time for 3 x 3: $best s by Robin"

# Close the puzzle and end the program; the time stays.
xdotool windowactivate --sync "$puzzle" key alt+F4
gone() { ! has_window '^PicturePuzzle$'; }
within 15 gone || fail "the puzzle window did not close"
stop_program
start_program
open_puzzle
xdotool windowactivate --sync "$puzzle" key alt+g h
within 15 has_window '^High score$' || fail "the best-times table did not open after the restart"
import -window root "$work/table.png"
grep -q "^3=$best\$" "$ini" || fail "the best time changed after the restart"
xdotool key Return
echo PASS
