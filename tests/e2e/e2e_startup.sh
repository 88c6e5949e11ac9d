#!/usr/bin/env bash
# The program starts, switches the display to 800 x 600, shows its main
# window drawn whole, and restores the display when it is asked to end.
source "$(dirname "$0")/lib.sh"
program=${1:?program path}

e2e_start
screen_is 1024x768 || e2e_fail "session did not start at 1024x768"
e2e_launch "$program"

wait_until 30 "the display to switch to 800x600" screen_is 800x600
wait_until 30 "the main window" program_window
wait_until 30 "the window to cover the 800x600 screen" program_window_is 800x600
# The window stays out of the task bar.
wait_until 10 "the window to leave the task bar" bash -c \
  "xprop -id $(program_window) _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR"
# The Exit button is drawn in its own colour (pink) and the category
# buttons and background are not one flat colour.
exit_drawn() {
  import -window root "$E2E_WORK/shot.png"
  exit_colour=$(image_pixel "$E2E_WORK/shot.png" 560 545)
  IFS=, read -r r g b <<<"$exit_colour"
  [ "$r" -gt 200 ] && [ $((r - g)) -gt 25 ] && [ $((r - b)) -gt 25 ]
}
try_for 10 exit_drawn || e2e_fail "Exit button not drawn (pixel $exit_colour)"
[ -n "${E2E_SHOT:-}" ] && cp "$E2E_WORK/shot.png" "$E2E_SHOT"
colours=$(convert "$E2E_WORK/shot.png" -format %k info:)
[ "$colours" -gt 500 ] || e2e_fail "screen looks empty ($colours colours)"

end_program
wait_until 20 "the display to return to 1024x768" screen_is 1024x768
echo "e2e_startup: passed"
