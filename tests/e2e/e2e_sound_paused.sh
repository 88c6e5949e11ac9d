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

# With the server stopped the piano shows within 2 s, or on a slow machine
# hardly later than it does with a working server.
open_piano_paused() {
  open_piano
  local allowed=$(( working_ms + 1000 > 2000 ? working_ms + 1000 : 2000 ))
  echo "the piano showed ${piano_ms} ms after the click with the server stopped (allowed ${allowed} ms)"
  [ "$piano_ms" -lt "$allowed" ] || e2e_fail "the piano took ${piano_ms} ms to show with the sound server stopped"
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
echo "the piano showed in ${working_ms} ms with a working server, in ${paused_ms} ms and ${piano_ms} ms with it stopped"
click_exit 3000

resume_sound_server
wait_until 20 "the sound server to answer again" pactl info
echo "e2e_sound_paused: passed"
