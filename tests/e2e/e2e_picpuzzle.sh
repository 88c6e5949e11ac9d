#!/usr/bin/env bash
# The picture puzzle as a child plays it: open it from the launcher, choose
# the 3 x 3 board, shuffle, solve it by clicking, hear the applause, write a
# name, and find the best time again after the program has restarted.
#   E2E_PICPUZZLE_SOLVE=PATH/TO/picpuzzle_solve e2e_picpuzzle.sh PATH/TO/brainlark
# (the solver is built with the tests; ctest sets the variable).
source "$(dirname "$0")/lib.sh"
program=${1:?program path}
solve=${E2E_PICPUZZLE_SOLVE:?path of the built picpuzzle_solve}
[ -x "$solve" ] || e2e_fail "no puzzle solver at $solve (build the picpuzzle_solve target)"

e2e_start
start_recording
work=$E2E_WORK

# --- The program and the puzzle window.
ini="$XDG_CONFIG_HOME/brainlark/Pellwick.ini"

start_program() {
  e2e_launch "$program"
  wait_until 60 "the main window" program_window
  wait_until 30 "the display to switch to 800x600" screen_is 800x600
}

# The launcher's puzzle button: the picture in the strip at (408, 520),
# 105 x 33 pixels.
open_puzzle() {
  wait_until 30 "the main window to become active" window_active '^Brainlark$'
  xdotool mousemove 460 536 click 1
  wait_until 30 "the puzzle button to open the puzzle" window_shown '^PicturePuzzle$'
  puzzle=$(window_named '^PicturePuzzle$')
  window_geometry "$puzzle"
  local x=$win_x y=$win_y width=$win_w height=$win_h
  # The client area is the window's bottom 253 x 345 pixels, below the menu.
  cx=$x
  cy=$((y + height - 345))
  [ "$width" = 253 ] || e2e_fail "the puzzle window is $width pixels wide, not 253"
}
# The puzzle window by its id: its title shows the time while a game runs.
puzzle_closed() { ! xwininfo -id "$puzzle" 2>/dev/null | grep -q IsViewable; }

click_client() {
  xdotool mousemove $((cx + $1)) $((cy + $2))
  sleep 0.2 # as a hand does: the pointer arrives, then the button goes down
  xdotool click 1 mousemove 5 5
}

# Fingerprints of the nine 72 x 72 tiles of the 3 x 3 board on the screen,
# in place order.
tile_hashes() {
  rm -f "$work"/tile-*.rgb
  import -window root -crop "216x216+$((cx + 20))+$((cy + 20))" +repage -crop 72x72 +repage "rgb:$work/tile-%d.rgb"
  for p in $(seq 0 8); do md5sum <"$work/tile-$p.rgb" | cut -c1-32; done
}

# The piece on each place (1..8, 0 for the hole), from the tiles' pixels
# compared with the solved board's.
declare -A piece_of
read_board() {
  board=()
  local hash
  for hash in $(tile_hashes); do
    board+=("${piece_of[$hash]:-0}")
  done
}

board_is_3x3() { [ "$(screen_pixel $((cx + 92)) $((cy + 40)))" = "212,208,200" ]; }
board_shuffled() { read_board; [ "${board[*]}" != "1 2 3 4 5 6 7 8 0" ]; }
hole_at() { read_board; [ "${board[$1]}" = 0 ]; }
# The size list is open: one more visible window of the program.
program_windows() { xdotool search --onlyvisible --pid "$E2E_PROGRAM_PID" 2>/dev/null | wc -l; }
list_open() { [ "$(program_windows)" -gt "$windows_before" ]; }

start_program
open_puzzle

# Size 3: open the list and pick the entry above "4" (again, should the
# keys have reached the list before it was ready).
choose_3x3() {
  windows_before=$(program_windows)
  click_client 70 277
  try_for 5 list_open || return 1
  xdotool key Up Return
  xdotool mousemove 5 5
  # Long enough for a slow machine to draw the new board: a second try
  # would go one up from 3.
  try_for 10 board_is_3x3
}
wait_until 30 "the 3 x 3 board" choose_3x3
p=0
for hash in $(tile_hashes); do
  p=$((p + 1))
  [ $p -le 8 ] && piece_of[$hash]=$p
done
[ ${#piece_of[@]} = 8 ] || e2e_fail "the solved board's tiles are not all different"

click_client 180 280 # Shuffle
wait_until 15 "the Shuffle button to shuffle the board" board_shuffled
read_board
echo "shuffled: ${board[*]}"
[ "$(printf '%s\n' "${board[@]}" | sort -n | tr '\n' ' ')" = "0 1 2 3 4 5 6 7 8 " ] || e2e_fail "could not read the board"

mapfile -t clicks < <(echo "${board[@]}" | "$solve") || e2e_fail "no solution for ${board[*]}"
echo "solving in ${#clicks[@]} clicks"
# A solve in less than a second would not count as a time: the clock's first
# tick shows in the window's title.
wait_until 20 "the clock's first second" window_shown '^Time: '
solving=$(recording_position)

for place in "${clicks[@]}"; do
  window_shown '^High score$' && break
  click_client $((20 + place % 3 * 72 + 36)) $((20 + place / 3 * 72 + 36))
  try_for 10 hole_at "$place" || window_shown '^High score$' || e2e_fail "clicking place $place did not move its tile"
done
wait_until 15 "the name box after the solve" window_shown '^High score$'

# The moves make short clicks; only the applause lasts. The recording cut at
# every tenth of a second of silence: the applause is the one piece longer
# than a second and a half.
longest_sound() {
  rm -rf "$work/pieces"; mkdir "$work/pieces"
  recording_wav "$solving" "" "$work/sound.wav"
  sox "$work/sound.wav" "$work/pieces/piece.wav" silence 1 0.01 0.5% 1 0.1 0.5% : newfile : restart 2>/dev/null
  for piece in "$work"/pieces/*.wav; do soxi -D "$piece"; done | sort -g | tail -1
}
applause_heard() { awk -v l="$(longest_sound)" 'BEGIN { exit !(l > 1.5) }'; }
wait_until 15 "the applause (a sound longer than 1.5 s)" applause_heard
echo "longest sound: $(longest_sound) s"

activate_window "$(window_named '^High score$')"
xdotool type --delay 50 "Robin"
xdotool key Return
player_saved() { grep -q '^Player3=Robin$' "$ini" 2>/dev/null; }
wait_until 15 "the name to be stored" player_saved
best=$(sed -n 's/^3=//p' "$ini")
[[ $best =~ ^[0-9]+$ ]] && [ "$best" -gt 0 ] || e2e_fail "no best time stored for size 3 (got '$best')"
echo "best time for 3 x 3: $best s by Robin"

# Close the puzzle and end the program; the time stays.
activate_window "$puzzle"
xdotool key alt+F4
wait_until 15 "the puzzle window to close" puzzle_closed
end_program
start_program
open_puzzle
activate_window "$puzzle"
xdotool key alt+g h
wait_until 15 "the best-times table after the restart" window_shown '^High score$'
import -window root "$work/table.png"
grep -q "^3=$best\$" "$ini" || e2e_fail "the best time changed after the restart"
xdotool key Return
echo PASS
