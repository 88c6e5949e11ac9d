#!/usr/bin/env bash
# The character comes a second after the start and greets audibly; Exit makes
# it say goodbye, restores the display and ends the program with code 0.
source "$(dirname "$0")/lib.sh"
program=${1:?program path}

e2e_start
start_recording
before=$(screen_size)

e2e_launch "$program"
started=$SECONDS
wait_until 60 "the main window" program_window
wait_until 60 "the character" window_shown '^Merlin$'
greeting=$(recording_position)
echo "character on the screen after $((SECONDS - started)) s"

wait_until 60 "the greeting to be heard" sound_above "$greeting" 0.1
echo "greeting peak: $(sound_peak "$greeting")"
# Let the greeting finish, so the goodbye is measured on its own.
wait_until 60 "the greeting to end" quiet_for 1 0.01

# A picture of the session, kept with the session folder for a look.
import -window root "$E2E_WORK/shot.png"

screen_is 800x600 || e2e_fail "display not switched: $(screen_size)"
goodbye=$(recording_position)
xdotool mousemove 588 536 click 1
wait_until 60 "the program to end" program_ended
set +e; wait "$E2E_PROGRAM_PID"; code=$?; set -e
echo "goodbye peak: $(sound_peak "$goodbye"), first heard $(first_sound_ms "$goodbye" 0.02) ms after the click on Exit"
sound_above "$goodbye" 0.1 || e2e_fail "the goodbye was not heard"
[ $code -eq 0 ] || e2e_fail "exit code $code"
screen_is "$before" || e2e_fail "display not restored: $(screen_size), was $before"
echo "ok: exit code 0, display back at $before"
