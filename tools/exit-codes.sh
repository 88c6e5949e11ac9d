#!/usr/bin/env bash
# Starts the program RUNS times in a private desktop (X server, window
# manager, sound server: tests/e2e/lib.sh), each time waits for the
# character's greeting to be heard and to end, clicks Exit, and counts how
# the program ended: its exit codes, and the runs without a main window or
# without a greeting heard, still running 20 s after Exit, or leaving the
# screen switched. Prints one line a
# run and the counts; the output of every run that did not end with code 0
# is kept under KEEP (default /tmp/exit-codes). Core dumps are on: where they
# go is the kernel's core_pattern.
#
#   tools/exit-codes.sh RUNS [PROGRAM]
#   taskset -c 0,1 tools/exit-codes.sh 100     (on two shared cores)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
runs=${1:?usage: exit-codes.sh RUNS [PROGRAM]}
program=$(realpath "${2:-$here/../build/bin/brainlark}")
keep=${KEEP:-/tmp/exit-codes}
source "$here/../tests/e2e/lib.sh"
ulimit -c unlimited
mkdir -p "$keep"

e2e_start
start_recording

declare -A counts=()
for ((run = 1; run <= runs; run++)); do
  character_bottom_left
  from=$(recording_position)
  started=$(now_ms)
  e2e_launch "$program"
  outcome="" ms=""
  if ! try_for 60 window_active '^Brainlark$'; then
    outcome="no main window"
  elif ! try_for 60 sound_above "$from" 0.05; then
    outcome="greeting not heard"
  elif ! try_for 60 quiet_for 1 0.01; then
    outcome="greeting without end"
  else
    greeted=$(( $(now_ms) - started ))
    clicked=$(now_ms)
    xdotool mousemove 588 536 click 1
    if try_for 20 program_ended; then
      ms=$(( $(now_ms) - clicked ))
      code=0
      wait "$E2E_PROGRAM_PID" || code=$?
      outcome="code $code"
      try_for 5 screen_is 1024x768 || outcome="$outcome, screen $(screen_size)"
    else
      outcome="running"
    fi
  fi
  if program_running; then kill -KILL "$E2E_PROGRAM_PID"; wait "$E2E_PROGRAM_PID" 2>/dev/null || true; fi
  E2E_PROGRAM_PID=""
  counts[$outcome]=$(( ${counts[$outcome]:-0} + 1 ))
  echo "run $run: $outcome${ms:+, ended ${ms} ms after Exit}${greeted:+, greeting over at ${greeted} ms}"
  if [ "$outcome" != "code 0" ]; then
    cp "$E2E_WORK/program.log" "$keep/run-$run.log"
    echo "  output kept in $keep/run-$run.log"
  fi
  greeted=""
  # The next start finds the screen as a person would.
  try_for 10 screen_is 1024x768 || true
done

echo "$runs runs:"
for outcome in "${!counts[@]}"; do echo "  $outcome: ${counts[$outcome]}"; done
