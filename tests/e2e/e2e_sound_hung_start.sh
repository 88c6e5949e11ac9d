#!/usr/bin/env bash
# A sound server that has stopped answering before the program starts (its
# process stopped, as a stalled desktop's would be): the piano, clicked 5 s
# after the start, shows at once; once the server goes on, an answer is
# heard; Exit ends the program with code 0 and the display back. The server
# goes on afterwards, also when the test fails.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
program=${1:?program path}

e2e_start
character_bottom_left

start_recording
pause_sound_server
launched=$(now_ms)
e2e_launch "$program"
wait_until 30 "the display to switch to 800x600" screen_is 800x600
wait_until 30 "the main window to take the keyboard" window_active '^Brainlark$'
wait_until 30 "the character" window_shown '^Merlin$'

# Five seconds after the start, well inside the time a hung server's
# connection takes to fail.
wait_until 30 "5 s after the start" since_ms "$launched" 5000
open_piano
paused_ms=$piano_ms
echo "the piano showed ${paused_ms} ms after the click, with the server stopped since before the start"
close_piano

resume_sound_server
wait_until 20 "the sound server to answer again" pactl info
# The greeting, waiting to be said, may come first: an answer after it is
# heard.
resumed=$(recording_position)
try_for 15 sound_above "$resumed" 0.05 && echo "the greeting was heard once the server went on" ||
  echo "the greeting was not heard"
wait_until 60 "silence" quiet_for 1 0.01
from=$(recording_position)
answer
wait_until 30 "the answer once the server went on" sound_above "$from" 0.05
echo "after the server went on: peak $(sound_peak "$from"), first heard $(first_sound_ms "$from" 0.05) ms after the answer began"
wait_until 60 "silence" quiet_for 1 0.01

# The piano with a working server, to compare with on a slow machine.
open_piano
working_ms=$piano_ms
close_piano
# Within 2 s, or on a slow machine within twice its time with a working
# server and a second: far below the half minute a hung server's
# connection takes to fail.
allowed=$(( 2 * working_ms + 1000 > 2000 ? 2 * working_ms + 1000 : 2000 ))
echo "the piano showed in ${paused_ms} ms with the server stopped, in ${working_ms} ms with it working (allowed ${allowed} ms)"
[ "$paused_ms" -lt "$allowed" ] || e2e_fail "the piano took ${paused_ms} ms to show with the sound server stopped from the start"

click_exit 3000
echo "e2e_sound_hung_start: passed"
