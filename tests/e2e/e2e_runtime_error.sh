#!/usr/bin/env bash
# A run-time error that ends the program puts the display back first: with a
# character file that cannot be loaded, the program shows the run-time error
# message at 1024x768 and ends with a non-zero code once it is closed; the
# next start greets with the default character.
source "$(dirname "$0")/lib.sh"
program=${1:?program path}

e2e_start
mkdir -p "$XDG_CONFIG_HOME/brainlark"
printf '[Merlin]\nName=NoSuchCharacter.acs\n' > "$XDG_CONFIG_HOME/brainlark/Quenby.ini"
e2e_launch "$program"

wait_until 30 "the display to switch to 800x600" screen_is 800x600
# The message box: a small window titled "Brainlark" (the full-screen main
# window carries the program's name too).
message_window() {
  local w
  for w in $(xdotool search --onlyvisible --name '^Brainlark$' 2>/dev/null); do
    local width
    width=$(xdotool getwindowgeometry "$w" 2>/dev/null | awk '/Geometry:/ {split($2, s, "x"); print s[1]}')
    [ -n "$width" ] && [ "$width" -lt 700 ] || continue
    echo "$w"
    return 0
  done
  return 1
}
message_shown() { message_window >/dev/null; }
wait_until 30 "the run-time error message" message_shown
wait_until 20 "the display to return to 1024x768" screen_is 1024x768
program_running || e2e_fail "the program ended before its message was closed"
[ -n "${E2E_SHOT:-}" ] && import -window root "$E2E_SHOT"

# Return on the box, as a person presses it: the box takes the focus, then
# the key goes to whatever has it. The box and the program may be gone
# before the key comes up, so the key is not sent to the box's window (that
# fails once the window is destroyed); a key that reached nothing is pressed
# again.
return_on_message() {
  program_ended && return 0
  local w
  w=$(message_window) || return 1
  try_activate "$w" || return 1
  xdotool key Return
  try_for 5 program_ended
}
wait_until 40 "Return to close the message and end the program" return_on_message
set +e; wait "$E2E_PROGRAM_PID"; code=$?; set -e
[ "$code" -ne 0 ] || e2e_fail "the program ended with code 0 after a run-time error"

# The character that could not be loaded is forgotten: the next start greets
# with the default one.
grep -qx 'Name=Merlin.acs' "$XDG_CONFIG_HOME/brainlark/Quenby.ini" ||
  e2e_fail "the stored character was kept: $(cat "$XDG_CONFIG_HOME/brainlark/Quenby.ini")"
e2e_launch "$program"
wait_until 60 "Merlin at the next start" xdotool search --onlyvisible --name '^Merlin$'
! message_shown || e2e_fail "the next start showed a message"
kill "$E2E_PROGRAM_PID"
wait "$E2E_PROGRAM_PID" 2>/dev/null || true
echo "e2e_runtime_error: passed (exit code $code)"
