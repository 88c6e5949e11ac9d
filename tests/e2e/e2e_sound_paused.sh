#!/usr/bin/env bash
# A sound server that stops answering while a child plays (its process
# stopped, as a stalled desktop's would be): the piano opens at once, its keys
# go down, and it plays once the server goes on, without the notes played
# meanwhile. With the server stopped again, the piano opens and closes, an
# answer is typed, and Exit ends the program within 3 s with code 0 and the
# display back. Nothing waits on the server; the server goes on afterwards,
# also when the test fails.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
program=${1:?program path}

e2e_start
character_bottom_left

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

# The launcher's piano button; sets piano_ms to the time until the piano's
# window showed (the test waits longer than it allows, to tell how long).
open_piano() {
  local start
  start=$(now_ms)
  xdotool mousemove 335 537 click 1
  wait_until 30 "the piano" window_shown '^Musical Piano$'
  piano_ms=$(( $(now_ms) - start ))
  wait_until 10 "the piano to take the keyboard" window_active '^Musical Piano$'
  window_geometry "$(window_named '^Musical Piano$')"
}
# With the server stopped the piano shows within 2 s, or on a slow machine
# hardly later than it does with a working server.
open_piano_paused() {
  open_piano
  local allowed=$(( working_ms + 1000 > 2000 ? working_ms + 1000 : 2000 ))
  echo "the piano showed ${piano_ms} ms after the click with the server stopped (allowed ${allowed} ms)"
  [ "$piano_ms" -lt "$allowed" ] || e2e_fail "the piano took ${piano_ms} ms to show with the sound server stopped"
}
close_piano() {
  xdotool key alt+F4
  wait_until 10 "the piano to close" window_gone '^Musical Piano$'
}
# Key Z's face low down, where no black key or caption is.
key_z_down() { [ "$(screen_pixel $((win_x + 30)) $((win_y + 130)))" != "255,255,255" ]; }
key_z_up() { ! key_z_down; }
press_z() {
  xdotool keydown z
  wait_until 5 "key Z to go down" key_z_down
  sleep 0.5 # a note held, not a wait
  xdotool keyup z
  wait_until 5 "key Z to come up" key_z_up
}
piano_stream() { pactl list sink-inputs 2>/dev/null | grep -q 'application.name = "FluidSynth"'; }

answer_box_shown() { [ "$(screen_pixel 600 328)" = "255,255,255" ]; }
answer_box_gone() { ! answer_box_shown; }
# A wrong answer to the easy clue: the character says so. The window goes
# on answering: the training view takes the answer box away.
answer() {
  xdotool mousemove 600 92 sleep 0.2 click 1 sleep 0.1 mousemove 400 580
  wait_until 10 "the answer box" answer_box_shown
  xdotool type --delay 30 "zzz"
  xdotool key Return
  xdotool mousemove 528 92 sleep 0.2 click 1 sleep 0.1 mousemove 400 580
  wait_until 10 "the training view after the answer" answer_box_gone
}

start_recording
e2e_launch "$program"
wait_until 30 "the display to switch to 800x600" screen_is 800x600
wait_until 30 "the main window to take the keyboard" window_active '^Brainlark$'
wait_until 30 "the character" window_shown '^Merlin$'
wait_until 60 "the character's greeting" sound_above 0 0.05
wait_until 60 "the greeting to end" quiet_for 1 0.01

# The piano with a working server, to compare with.
open_piano
working_ms=$piano_ms
echo "the piano showed ${working_ms} ms after the click with a working server"
close_piano
wait_until 30 "silence" quiet_for 1 0.01

# The piano while the server hangs: it shows, and its keys go down.
pause_sound_server
open_piano_paused
paused_ms=$piano_ms
from=$(recording_position)
press_z
resume_sound_server
# The piano's own stream comes once its driver is ready; nothing it was
# given meanwhile is heard.
wait_until 20 "the piano's sound stream" piano_stream
wait_until 15 "silence" quiet_for 1 0.01
peak=$(sound_peak "$from")
awk -v p="$peak" 'BEGIN { exit !(p < 0.01) }' || e2e_fail "a note played while the server hung was heard afterwards (peak $peak)"
from=$(recording_position)
press_z
wait_until 15 "the piano's note once the server went on" sound_above "$from" 0.05
echo "a note once the server went on: peak $(sound_peak "$from"), heard $(first_sound_ms "$from" 0.05) ms after the press"
close_piano

# Everything at once while the server hangs: the piano opened and closed
# before its driver is ready, an answer, Exit.
wait_until 30 "silence" quiet_for 1 0.01
pause_sound_server
open_piano_paused
close_piano
answer
program_running || e2e_fail "the program ended on an answer with the sound server stopped"
start=$(now_ms)
xdotool mousemove 588 536 click 1
wait_until 20 "the display to come back on Exit" screen_is 1024x768
display_ms=$(( $(now_ms) - start ))
wait_until 20 "the program to end on Exit" program_ended
exit_ms=$(( $(now_ms) - start ))
code=0
wait "$E2E_PROGRAM_PID" || code=$?
screen=$(screen_size)
echo "the piano showed in ${working_ms} ms with a working server, in ${paused_ms} ms and ${piano_ms} ms with it stopped;" \
     "on Exit the display came back in ${display_ms} ms, the program ended in ${exit_ms} ms with code $code, screen $screen"
[ "$code" = 0 ] || e2e_fail "the program ended with code $code"
[ "$screen" = 1024x768 ] || e2e_fail "the screen is $screen after the end, not 1024x768"
[ "$exit_ms" -lt 3000 ] || e2e_fail "the program took ${exit_ms} ms to end on Exit"

resume_sound_server
wait_until 20 "the sound server to answer again" pactl info
echo "e2e_sound_paused: passed"
