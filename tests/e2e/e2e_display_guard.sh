#!/usr/bin/env bash
# However the program ends, the display comes back to the size it had before
# the start, and the next start switches and greets as usual: killed
# (SIGKILL) and crashed (SIGSEGV) at 800x600, the display is back within
# 2 s; on the program's own ways out (a request to end, Alt+F4) it is put
# back once. Nothing the program started outlives it.
source "$(dirname "$0")/lib.sh"
program=${1:?program path}

# A crash writes no core file here: it would only delay the end.
ulimit -c 0
e2e_start
screen_is 1024x768 || e2e_fail "session did not start at 1024x768"
# Every size the screen takes, as the server announces it.
stdbuf -oL xev -root -event randr >"$E2E_WORK/randr.log" 2>&1 &
E2E_PIDS+=($!)
start_recording

# Starts the program; waits until it has switched the display and greeted.
# Sets helpers to the processes it started.
start_and_greet() { # what
  local from
  from=$(recording_position)
  e2e_launch "$program"
  wait_until 30 "the display to switch to 800x600 ($1)" screen_is 800x600
  wait_until 60 "the greeting to be heard ($1)" sound_above "$from" 0.1
  echo "$1: greeting peak $(sound_peak "$from")"
  helpers=$(ps -o pid= --ppid "$E2E_PROGRAM_PID" | tr -s ' \n' ' ' || true)
}

# Milliseconds from now_us ($EPOCHREALTIME without the dot) until the
# screen is WxH again; the test fails after 10 s.
ms_until_screen() { # WxH since_us
  local deadline=$((SECONDS + 10))
  until screen_is "$1"; do
    [ $SECONDS -lt $deadline ] || e2e_fail "display not back at $1 after 10 s: $(screen_size)"
    sleep 0.05
  done
  back_ms=$(( (${EPOCHREALTIME/./} - $2) / 1000 ))
}

# A process that is gone, or a zombie waiting for its reaper.
process_gone() { ! ps -o stat= -p "$1" | grep -qv '^Z'; }
helpers_gone() {
  local pid
  for pid in $helpers; do
    try_for 10 process_gone "$pid" || e2e_fail "process $pid of the program outlived it ($1)"
  done
}

for signal in KILL SEGV; do
  start_and_greet "SIG$signal"
  since=${EPOCHREALTIME/./}
  kill -"$signal" "$E2E_PROGRAM_PID"
  ms_until_screen 1024x768 "$since"
  echo "SIG$signal: display back at 1024x768 after $back_ms ms"
  [ "$back_ms" -le 2000 ] || e2e_fail "the display came back after $back_ms ms (SIG$signal)"
  wait_until 10 "the program to end" program_ended
  wait "$E2E_PROGRAM_PID" 2>/dev/null || true
  helpers_gone "SIG$signal"
done

# The program's own ways out still put the display back, once.
start_and_greet SIGTERM
end_program
screen_is 1024x768 || e2e_fail "display not back after SIGTERM: $(screen_size)"
helpers_gone SIGTERM

start_and_greet Alt+F4
wait_until 30 "the main window" main_window
activate_window "$(main_window)"
xdotool key alt+F4
wait_until 30 "the program to end" program_ended
set +e; wait "$E2E_PROGRAM_PID"; code=$?; set -e
[ "$code" -eq 0 ] || e2e_fail "the program ended with code $code after Alt+F4"
screen_is 1024x768 || e2e_fail "display not back after Alt+F4: $(screen_size)"
helpers_gone Alt+F4

# Four starts, four switches and four restores: one change announced in
# steps counts once, and a step that keeps the size is no change.
screen_changes() {
  awk '/^RRScreenChangeNotify/ {on = 1} on && /width/ {gsub(",", ""); print $2 "x" $4; on = 0}' \
    "$E2E_WORK/randr.log" | awk -v last=1024x768 '$1 != last {printf "%s ", $1; last = $1}'
}
expected="800x600 1024x768 800x600 1024x768 800x600 1024x768 800x600 1024x768 "
changes_as_expected() { [ "$(screen_changes)" = "$expected" ]; }
try_for 5 changes_as_expected || e2e_fail "the screen took: $(screen_changes); expected: $expected"
echo "e2e_display_guard: passed"
