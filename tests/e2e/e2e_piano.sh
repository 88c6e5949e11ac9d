#!/usr/bin/env bash
# The piano as a child plays it: open it with the launcher's piano button,
# play "z" and "m" on the computer keyboard and a white key with the mouse;
# each key goes down on the screen while held and each note is heard.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
program=${1:?program path}


# The keys' left edges in pixels, from the left of the piano's client area;
# white keys are 33 x 145 pixels, black ones cover their top 89.
declare -A key_left=([z]=24 [m]=216 [v]=120)
# The colour of key $1's face low down, where no black key or caption is.
key_face() { screen_pixel $((cx + ${key_left[$1]} + 6)) $((cy + 130)); }
key_down() { [ "$(key_face "$1")" != "255,255,255" ]; }
key_up() { [ "$(key_face "$1")" = "255,255,255" ]; }

# play WHAT PRESS RELEASE KEY: presses, checks that the key goes down on the
# screen, holds it half a second (a played note, not a wait) and waits for the note to be heard
# and to die away; prints the note's peak and when it was first heard.
play() {
  local what=$1 press=$2 release=$3 name=$4 from peak heard
  from=$(recording_position)
  $press
  wait_until 5 "$what to push the key in" key_down "$name"
  [ "$what" = "the mouse" ] && [ -n "${E2E_SHOT:-}" ] && import -window root "$E2E_SHOT"
  sleep 0.5
  $release
  wait_until 5 "$what to let the key out" key_up "$name"
  wait_until 15 "the note of $what to be heard" sound_above "$from" 0.05
  wait_until 15 "the note of $what to die away" quiet_for 1 0.01
  peak=$(sound_peak "$from")
  heard=$(first_sound_ms "$from" 0.05)
  echo "peak $peak, heard ${heard} ms after the press"
}

e2e_start
start_recording
e2e_launch "$program"
wait_until 30 "the display to switch to 800x600" screen_is 800x600
wait_until 30 "the main window" program_window
wait_until 60 "the character's greeting" sound_above 0 0.05
wait_until 60 "the greeting to end" quiet_for 1 0.01

# The launcher's piano button: the picture at (280, 520), 111 x 34 pixels.
xdotool mousemove 335 537 click 1
wait_until 30 "the piano window" window_shown '^Musical Piano$'
wait_until 10 "the piano window to be active" window_active '^Musical Piano$'
window_geometry "$(window_named '^Musical Piano$')"
cx=$win_x cy=$win_y size=${win_w}x$win_h
[ "$size" = 345x146 ] || e2e_fail "the piano's client area is $size, not 345x146"
wait_until 15 "silence with the piano open" quiet_for 1 0.01
for k in z m v; do key_up "$k" || e2e_fail "key ${k^^} is not up when the piano opens"; done

z=$(play 'key "z"' "xdotool keydown z" "xdotool keyup z" z)
echo "key z: $z"
m=$(play 'key "m"' "xdotool keydown m" "xdotool keyup m" m)
echo "key m: $m"
# The mouse on key V, below the black keys; it rests there a moment before
# the button goes down, as a hand does (its arrival shows nothing to wait for).
xdotool mousemove $((cx + ${key_left[v]} + 16)) $((cy + 120))
sleep 0.2
v=$(play "the mouse" "xdotool mousedown 1" "xdotool mouseup 1" v)
echo "mouse on key V: $v"

xdotool key alt+F4
wait_until 10 "the piano to close" window_gone '^Musical Piano$'
program_running || e2e_fail "the program ended with the piano"
end_program
echo "e2e_piano: passed"
