#!/usr/bin/env bash
# The character comes a second after the start and greets audibly; Exit makes
# it say goodbye, restores the display and ends the program with code 0.
set -euo pipefail
program=$1
. "$(dirname "$0")/lib.sh"

start_session
start_recording
before=$(screen_size)

"$program" > "$SESSION_DIR/program.log" 2>&1 &
pid=$!
started=$SECONDS
wait_for 60 "the main window" xdotool search --onlyvisible --class brainlark
wait_for 60 "the character" xdotool search --onlyvisible --name '^Merlin$'
greeting=$(recording_position)
echo "character on the screen after $((SECONDS - started)) s"

wait_for 60 "the greeting to be heard" sound_above "$greeting" 0.1
echo "greeting peak: $(sound_peak "$greeting")"
# Let the greeting finish, so the goodbye is measured on its own.
wait_for 60 "the greeting to end" quiet_for 1 0.01

# A picture of the session, kept with the session folder for a look.
import -window root "$SESSION_DIR/shot.png"

[ "$(screen_size)" = "800x600" ] || { echo "display not switched: $(screen_size)" >&2; exit 1; }
goodbye=$(recording_position)
xdotool mousemove 588 536 click 1
wait_for 60 "the program to end" bash -c "! kill -0 $pid"
set +e; wait $pid; code=$?; set -e
echo "goodbye peak: $(sound_peak "$goodbye"), first heard $(first_sound_ms "$goodbye" 0.02) ms after the click on Exit"
sound_above "$goodbye" 0.1 || { echo "the goodbye was not heard" >&2; exit 1; }
[ $code -eq 0 ] || { echo "exit code $code" >&2; cat "$SESSION_DIR/program.log" >&2; exit 1; }
[ "$(screen_size)" = "$before" ] || { echo "display not restored: $(screen_size), was $before" >&2; exit 1; }
echo "ok: exit code 0, display back at $before"
