#!/usr/bin/env bash
# Closing the main window from the window manager (Alt+F4) stores the
# character's position, gives the display back and ends the program with
# code 0.
source "$(dirname "$0")/lib.sh"
program=${1:?program path}

e2e_start
before=$(screen_size)
settings="$XDG_CONFIG_HOME/brainlark/Quenby.ini"
e2e_launch "$program"

wait_until 60 "the character" xdotool search --onlyvisible --name '^Merlin$'
wait_until 30 "the display to switch to 800x600" screen_is 800x600
character=$(xdotool search --onlyvisible --name '^Merlin$' | head -1)
wait_until 30 "the main window" main_window
main=$(main_window)
# Somewhere else than where it started, so the stored values are new.
character_at() { # the character's position as "LEFT TOP"
  xdotool getwindowgeometry "$character" | awk -F'[ ,]+' '/Position:/ {print $3, $4}'
}
started_at=$(character_at)
xdotool windowmove "$character" 210 130
moved() { [ "$(character_at)" != "$started_at" ]; }
wait_until 10 "the character to move" moved
read -r left top < <(character_at)

activate_window "$main"
xdotool key alt+F4
wait_until 30 "the program to end" program_ended
set +e; wait "$E2E_PROGRAM_PID"; code=$?; set -e
[ "$code" -eq 0 ] || e2e_fail "the program ended with code $code"
screen_is "$before" || e2e_fail "display not restored: $(screen_size), was $before"
grep -qx "Top=$top" "$settings" && grep -qx "Left=$left" "$settings" ||
  e2e_fail "position not stored (character at $left,$top): $(cat "$settings" 2>/dev/null)"
echo "e2e_close: passed (position $left,$top stored, display back at $before, exit code 0)"
