#!/usr/bin/env bash
# A second monitor that mirrors the primary one (a projector in clone mode)
# is the same display to the user: while the program runs, both outputs are
# 800x600 at 0,0, the screen is 800x600 and the main window covers it, the
# layout drawn whole. After Exit, SIGTERM and SIGKILL every line of xrandr
# is as it was before the start, and nothing of the program is left.
source "$(dirname "$0")/lib.sh"
program=${1:?program path}

# A crash writes no core file here: it would only delay the end.
ulimit -c 0
e2e_start
mirror_output
start_recording
before=$(xrandr)
# The screen's line and the connected outputs' lines, for the log.
outputs() { grep -E '^Screen | connected' | sed 's/^/  /'; }
echo "before:"; outputs <<<"$before"

output_is() { xrandr | grep -q "^$1 "; }
switched() {
  output_is "DUMMY0 connected primary 800x600+0+0" && output_is "DUMMY1 connected 800x600+0+0" && screen_is 800x600
}
xrandr_as_before() { [ "$(xrandr)" = "$before" ]; }
# The Exit button in its own colour (pink), and no white where the layout
# ends: its bottom-right corner.
layout_drawn() {
  import -window root "$E2E_WORK/shot.png"
  IFS=, read -r r g b <<<"$(image_pixel "$E2E_WORK/shot.png" 560 545)"
  [ "$r" -gt 200 ] && [ $((r - g)) -gt 25 ] && [ $((r - b)) -gt 25 ] &&
    [ "$(image_pixel "$E2E_WORK/shot.png" 797 597)" != "255,255,255" ]
}

for end in Exit SIGTERM SIGKILL; do
  from=$(recording_position)
  e2e_launch "$program"
  try_for 30 switched || e2e_fail "$end: both outputs did not switch to 800x600:
$(xrandr | outputs)"
  wait_until 60 "the main window ($end)" main_window
  window_geometry "$(main_window)"
  [ "${win_w}x$win_h+$win_x+$win_y" = 800x600+0+0 ] ||
    e2e_fail "$end: the main window is ${win_w}x$win_h+$win_x+$win_y, not 800x600+0+0"
  if [ "$end" = Exit ]; then
    echo "during:"; xrandr | outputs
    wait_until 60 "the greeting" sound_above "$from" 0.1
    wait_until 60 "the greeting to end" quiet_for 1 0.01
    try_for 10 layout_drawn || e2e_fail "the layout is not drawn whole over 800x600"
    [ "$(convert "$E2E_WORK/shot.png" -format %k info:)" -gt 500 ] || e2e_fail "the screen looks empty"
    [ -n "${E2E_SHOTS:-}" ] && cp "$E2E_WORK/shot.png" "$E2E_SHOTS/mirror.png"
    # The Exit button, at (588, 536) of the layout.
    xdotool mousemove 588 536 click 1
    wait_until 60 "the program to end (Exit)" program_ended
    set +e; wait "$E2E_PROGRAM_PID"; code=$?; set -e
    [ "$code" -eq 0 ] || e2e_fail "the program ended with code $code after Exit"
  elif [ "$end" = SIGTERM ]; then
    end_program
  else
    kill -KILL "$E2E_PROGRAM_PID"
    wait_until 10 "the program to end" program_ended
    wait "$E2E_PROGRAM_PID" 2>/dev/null || true
  fi
  wait_until 20 "every process of the program to end ($end)" no_program_process
  try_for 10 xrandr_as_before || e2e_fail "after $end, xrandr gives
$(diff <(echo "$before") <(xrandr))"
  echo "after $end: every line of xrandr as before"
done
echo "e2e_mirror: passed"
