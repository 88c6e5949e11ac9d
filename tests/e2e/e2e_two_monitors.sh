#!/usr/bin/env bash
# On a desktop with two monitors, a 1920x1080 primary one and a 1280x1024 one
# beside it, the program switches the primary one to 800x600 in its place and
# fills it: the main window covers it and the character, with fresh settings,
# stands at its top-left corner. The other monitor keeps its mode and place,
# and so does a window of the user's on it. After Exit, SIGTERM and SIGKILL,
# xrandr's lines of the screen and the outputs and the screen's size in
# millimetres are as they were before the start. Once with the primary
# monitor on the left, once on the right.
source "$(dirname "$0")/lib.sh"
program=${1:?program path}

# A crash writes no core file here: it would only delay the end.
ulimit -c 0
e2e_start 1920x1080 1280x1024
start_recording

# What must come back: the screen's line and the lines of the outputs that
# are connected (mode and place), and the screen's size in millimetres.
layout() { xrandr | grep -E '^Screen | connected'; xdpyinfo | grep 'dimensions:'; }
layout_is() { [ "$(layout)" = "$1" ]; }
output_line() { xrandr | grep "^$1 "; }
# The primary output has mode and place WxH+X+Y.
primary_is() { xrandr | grep -q "^DUMMY0 connected primary $1 "; }

round() { # left|right: where the primary monitor is
  local side=$1 px py second before code
  if [ "$side" = left ]; then second_output 1280x1024 right; px=0; else second_output 1280x1024 left; px=1280; fi
  py=0
  second=$(output_line DUMMY1)
  read -r ux uy < <(xrandr | awk '/^DUMMY1 / {split($3, g, "+"); print g[2] + 100, g[3] + 100}')
  xmessage -geometry "+$ux+$uy" -title 'user window' 'a window of the user' &
  local user=$!
  E2E_PIDS+=("$user")
  wait_until 20 "the user's window" window_shown '^user window$'
  window_geometry "$(window_named '^user window$')"
  local user_at="$win_x $win_y"
  before=$(layout)
  echo "$side, before:"; sed 's/^/  /' <<<"$before"

  for end in Exit SIGTERM SIGKILL; do
    rm -rf "$XDG_CONFIG_HOME/brainlark"
    local from; from=$(recording_position)
    e2e_launch "$program"
    wait_until 30 "the primary output to switch ($side, $end)" primary_is "800x600+$px+$py"
    wait_until 60 "the main window ($side, $end)" main_window
    wait_until 60 "the character ($side, $end)" window_shown '^Merlin$'
    window_geometry "$(main_window)"
    [ "$win_x,$win_y" = "$px,$py" ] ||
      e2e_fail "$side, $end: the main window is at $win_x,$win_y, the primary monitor at $px,$py"
    window_geometry "$(window_named '^Merlin$')"
    [ "$win_x,$win_y" = "$px,$py" ] ||
      e2e_fail "$side, $end: the character is at $win_x,$win_y, the primary monitor's corner at $px,$py"
    [ "$(output_line DUMMY1)" = "$second" ] ||
      e2e_fail "$side, $end: the second output is '$(output_line DUMMY1)' while the program runs, was '$second'"
    window_geometry "$(window_named '^user window$')"
    [ "$win_x $win_y" = "$user_at" ] ||
      e2e_fail "$side, $end: the user's window moved from $user_at to $win_x $win_y"
    if [ "$end" = Exit ]; then
      echo "$side, during:"; layout | sed 's/^/  /'
      wait_until 60 "the greeting ($side)" sound_above "$from" 0.1
      wait_until 60 "the greeting to end ($side)" quiet_for 1 0.01
      import -window root "$E2E_WORK/during-$side.png"
      [ -n "${E2E_SHOTS:-}" ] && cp "$E2E_WORK/during-$side.png" "$E2E_SHOTS/two-monitors-$side.png"
      # The Exit button, at (588, 536) of the layout.
      xdotool mousemove $((px + 588)) $((py + 536)) click 1
      wait_until 60 "the program to end ($side, Exit)" program_ended
      set +e; wait "$E2E_PROGRAM_PID"; code=$?; set -e
      [ "$code" -eq 0 ] || e2e_fail "$side: the program ended with code $code after Exit"
    elif [ "$end" = SIGTERM ]; then
      end_program
    else
      kill -KILL "$E2E_PROGRAM_PID"
      wait_until 10 "the program to end" program_ended
      wait "$E2E_PROGRAM_PID" 2>/dev/null || true
    fi
    try_for 10 layout_is "$before" ||
      e2e_fail "$side, after $end: the screen is
$(layout)
was
$before"
    echo "$side, after $end: as before"
  done
  [ -n "${E2E_SHOTS:-}" ] && import -window root "$E2E_SHOTS/two-monitors-$side-after.png"
  window_geometry "$(window_named '^user window$')"
  [ "$win_x $win_y" = "$user_at" ] || e2e_fail "$side: the user's window moved from $user_at to $win_x $win_y"
  kill "$user"
  wait_until 10 "the user's window to close" window_gone '^user window$'
}

round left
round right
echo "e2e_two_monitors: passed"
