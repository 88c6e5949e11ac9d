#!/usr/bin/env bash
# The sound server away and back while a child plays: the program starts
# before the server, so the greeting has nowhere to go; cards turned and an
# answer typed while the server is away change nothing; once the server is
# there the answers, the cards and a piano opened then are heard, also after
# the server died in the middle of a spoken answer, or as a card was turned
# during a reading, and came back.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
program=${1:?program path}

e2e_start
character_bottom_left

server_down() { ! pactl info >/dev/null 2>&1; }
stop_server() { # SIGNAL
  kill "-$1" "$(cat "$XDG_RUNTIME_DIR/pulse/pid")"
  wait_until 20 "the sound server to go" server_down
}
# A killed server stays a zombie until it is reaped, and the daemon takes a
# pid file naming one for a server still running.
start_server() { rm -f "$XDG_RUNTIME_DIR/pulse/pid"; e2e_sound; start_recording; }
alive() { program_running || e2e_fail "the program ended $1"; }
# A pause in which nothing is to happen: a fault can only be missed by it.
alive_after() { sleep 2; alive "$1"; }

answer_box_shown() { [ "$(screen_pixel 600 328)" = "255,255,255" ]; }
# A wrong answer to the easy clue: the character says so.
answer() {
  xdotool mousemove 600 92 sleep 0.2 click 1 sleep 0.1 mousemove 400 580
  wait_until 10 "the answer box" answer_box_shown
  xdotool type --delay 30 "zzz"
  xdotool key Return
}
heard() { # WHAT FROM
  wait_until 20 "$1 to be heard" sound_above "$2" 0.05
  echo "$1: peak $(sound_peak "$2")"
}
# Opens the memory game (win_x, win_y: its place) and turns a card of its
# first row; the second of two cards sounds "tada" for a pair, "uh-oh" for
# two different faces.
open_memory() {
  xdotool mousemove 212 536 click 1
  wait_until 30 "the memory game" window_shown '^Memory Game$'
  local win
  win=$(window_named '^Memory Game$')
  activate_window "$win"
  window_geometry "$win"
}
turn_card() { xdotool mousemove $((win_x + $1)) $((win_y + 88)) click 1; }
turn_two_cards() { open_memory; turn_card 48; sleep 0.3; turn_card 136; }
close_memory() {
  xdotool key alt+F4
  wait_until 10 "the memory game to close" window_gone '^Memory Game$'
}

stop_server TERM
e2e_launch "$program"
wait_until 30 "the display to switch to 800x600" screen_is 800x600
wait_until 30 "the main window to take the keyboard" window_active '^Brainlark$'
wait_until 30 "the character" window_shown '^Merlin$'

turn_two_cards
alive_after "on two cards turned with no sound server"
close_memory
answer
alive_after "on an answer with no sound server"

# The server starts after the program: the next sounds reach it.
start_server
from=$(recording_position); answer; heard "an answer once the server is there" "$from"
wait_until 30 "the answer to end" quiet_for 1 0.01

# The server dies in the middle of a spoken answer.
from=$(recording_position); answer
wait_until 20 "the answer to begin" sound_above "$from" 0.05
stop_server KILL
answer
alive_after "on an answer while the server was away"
turn_two_cards
alive_after "on two cards turned while the server was away"
close_memory

start_server
back=$SECONDS
from=$(recording_position); answer; heard "an answer after the server came back" "$from"
wait_until 30 "the answer to end" quiet_for 1 0.01
from=$(recording_position); turn_two_cards; heard "a card sound after the server came back" "$from"
close_memory
echo "heard again within $((SECONDS - back)) s of the server's return"

# The server is killed while the program's own connection plays a reading
# and a card is turned a moment later: the card's sound opens a stream
# while the reading's stream on the lost connection still lives.
wait_until 30 "silence" quiet_for 1 0.01
# The character stands over most of the reader's button.
xdotool mousemove 36 536 click 1
wait_until 30 "the reader" window_shown '^Talk It$'
wait_until 10 "the reader to take the keyboard" window_active '^Talk It$'
xdotool type --delay 10 "One two three four five six seven eight nine ten, eleven twelve thirteen fourteen fifteen sixteen seventeen eighteen nineteen twenty."
from=$(recording_position)
xdotool key alt+s
heard "the reading" "$from"
xdotool key alt+F4
wait_until 10 "the reader to close" window_gone '^Talk It$'
open_memory
turn_card 48
reading_on_server() { pactl list sink-inputs | grep -q 'application.name = "Brainlark"'; }
reading_on_server || e2e_fail "the reading ended before the server was killed: the step needs a longer one"
kill -KILL "$(cat "$XDG_RUNTIME_DIR/pulse/pid")"
turn_card 136
wait_until 20 "the sound server to go" server_down
alive_after "on a card turned as the server was killed during a reading"
close_memory

start_server
back=$SECONDS
from=$(recording_position); turn_two_cards; heard "a card sound after the server came back again" "$from"
close_memory
from=$(recording_position); answer; heard "an answer after the server came back again" "$from"
wait_until 30 "the answer to end" quiet_for 1 0.01
echo "heard again within $((SECONDS - back)) s of the server's return"

# A piano opened now plays.
wait_until 30 "silence" quiet_for 1 0.01
xdotool mousemove 335 537 click 1
wait_until 30 "the piano" window_shown '^Musical Piano$'
wait_until 10 "the piano to take the keyboard" window_active '^Musical Piano$'
from=$(recording_position)
xdotool keydown z sleep 0.5 keyup z
heard "a piano key after the server came back" "$from"
xdotool key alt+F4
wait_until 10 "the piano to close" window_gone '^Musical Piano$'

# Exit still ends the program and puts the display back.
xdotool mousemove 588 536 click 1
wait_until 20 "the program to end on Exit" program_ended
wait_until 10 "the display to come back" screen_is 1024x768
echo "e2e_sound_server: passed"
