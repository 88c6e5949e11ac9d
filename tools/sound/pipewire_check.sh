#!/usr/bin/env bash
# Plays the program on PipeWire (pipewire, pipewire-pulse and wireplumber, in
# a runtime folder of their own, the program reaching it through its
# PulseAudio protocol) in a private desktop session, and prints the peaks of
# the greeting, an answer, a pair of cards and a piano note, recorded from
# PipeWire's null sink (mono, as the recording is: no mixing between them).
#     tools/sound/pipewire_check.sh build/bin/brainlark
set -euo pipefail
source "$(dirname "$0")/../../tests/e2e/lib.sh"
program=$(realpath "${1:?program path}")
for tool in pipewire pipewire-pulse wireplumber dbus-daemon; do
  command -v "$tool" >/dev/null || { echo "missing: $tool (apt-get install pipewire pipewire-pulse wireplumber dbus)" >&2; exit 2; }
done

e2e_start
character_bottom_left

# PipeWire with its session bus, in place of the session's PulseAudio.
pw_run="$E2E_WORK/pipewire"; mkdir -p -m 700 "$pw_run"
export XDG_RUNTIME_DIR=$pw_run
dbus-daemon --session --fork --print-address=3 --print-pid=4 3>"$E2E_WORK/bus" 4>"$E2E_WORK/bus.pid"
E2E_PIDS+=("$(cat "$E2E_WORK/bus.pid")")
export DBUS_SESSION_BUS_ADDRESS=$(cat "$E2E_WORK/bus")
for daemon in pipewire wireplumber pipewire-pulse; do
  "$daemon" >"$E2E_WORK/$daemon.log" 2>&1 &
  E2E_PIDS+=($!)
done
export PULSE_SERVER="unix:$pw_run/pulse/native"
wait_until 30 "pipewire-pulse" pactl info
E2E_SINK=pw_sink
pactl load-module module-null-sink sink_name=$E2E_SINK rate=44100 channels=1 >/dev/null
pactl set-default-sink $E2E_SINK
echo "server: $(pactl info | sed -n 's/^Server Name: //p')"

heard() { # WHAT FROM
  wait_until 60 "$1" sound_above "$2" 0.05
  wait_until 60 "the end of $1" quiet_for 1 0.01
  echo "$1: peak $(sound_peak "$2")"
}

start_recording
e2e_launch "$program"
wait_until 30 "the main window to take the keyboard" window_active '^Brainlark$'
wait_until 30 "the character" window_shown '^Merlin$'
heard "the greeting" 0

# A wrong answer to the easy clue: the character says so.
from=$(recording_position)
xdotool mousemove 600 92 sleep 0.2 click 1 sleep 0.1 mousemove 400 580
wait_until 10 "the answer box" test "$(screen_pixel 600 328)" = "255,255,255"
xdotool type --delay 30 "zzz"
xdotool key Return
heard "an answer" "$from"
xdotool mousemove 528 92 sleep 0.2 click 1 sleep 0.1 mousemove 400 580

# Two cards of the memory game.
xdotool mousemove 212 536 click 1
wait_until 30 "the memory game" window_shown '^Memory Game$'
window_geometry "$(window_named '^Memory Game$')"
sleep 1 # the game deals; not a wait on the sound
from=$(recording_position)
for card in 0 1; do
  xdotool mousemove $((win_x + 48 + 88 * card)) $((win_y + 88)) click 1
  sleep 0.5
done
heard "a pair of cards" "$from"
xdotool key alt+F4
wait_until 10 "the memory game to close" window_gone '^Memory Game$'

# A note on the piano.
xdotool mousemove 335 537 click 1
wait_until 30 "the piano" window_shown '^Musical Piano$'
wait_until 10 "the piano to take the keyboard" window_active '^Musical Piano$'
sleep 1 # the synthesiser's driver starts; not a wait on the sound
from=$(recording_position)
xdotool keydown z sleep 0.5 keyup z
heard "a piano note" "$from"
xdotool key alt+F4
wait_until 10 "the piano to close" window_gone '^Musical Piano$'

xdotool mousemove 588 536 click 1
wait_until 30 "the program to end on Exit" program_ended
code=0
wait "$E2E_PROGRAM_PID" || code=$?
echo "the program ended with code $code"
