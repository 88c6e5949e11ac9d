#!/usr/bin/env bash
# Two copies of the program at once (a double-clicked menu entry): copy A
# switches the display to 800x600, copy B finds it switched and leaves it.
# Whatever order they end in, once both are gone the screen is 1024x768 and
# no process of the program is left: A SIGTERM then B SIGKILL, A SIGTERM
# then B SIGSEGV, B SIGKILL while A runs (the display stays A's) then A
# SIGTERM.
source "$(dirname "$0")/lib.sh"
program=${1:?program path}

# A crash writes no core file here: it would only delay the end.
ulimit -c 0
e2e_start
screen_is 1024x768 || e2e_fail "session did not start at 1024x768"

# A copy's main window, covering the switched screen.
window_up() { E2E_PROGRAM_PID=$1 main_window; }
# A process that is gone, or a zombie waiting for its reaper.
process_gone() { ! ps -o stat= -p "$1" | grep -qv '^Z'; }
# Sends SIGNAL to a copy and waits until it and the processes it started
# (its guardian) are gone.
end_copy() { # name signal pid children
  local pid
  kill -"$2" "$3"
  for pid in "$3" $4; do
    wait_until 20 "copy $1 to end (SIG$2)" process_gone "$pid"
  done
  wait "$3" 2>/dev/null || true
}

order() { # what a_signal b_signal first(A|B)
  local a b a_children b_children
  e2e_launch "$program"
  a=$E2E_PROGRAM_PID
  wait_until 30 "copy A to switch the display to 800x600 ($1)" screen_is 800x600
  wait_until 60 "copy A's main window ($1)" window_up "$a"
  a_children=$(ps -o pid= --ppid "$a" || true)
  "$program" >"$E2E_WORK/b.log" 2>&1 &
  b=$!
  E2E_PIDS+=("$b")
  wait_until 60 "copy B's main window ($1)" window_up "$b"
  b_children=$(ps -o pid= --ppid "$b" || true)
  screen_is 800x600 || e2e_fail "$1: copy B changed the display to $(screen_size)"
  if [ "$4" = A ]; then
    end_copy A "$2" "$a" "$a_children"
    screen_is 1024x768 || e2e_fail "$1: copy A ended, the screen is $(screen_size)"
    end_copy B "$3" "$b" "$b_children"
  else
    end_copy B "$3" "$b" "$b_children"
    screen_is 800x600 || e2e_fail "$1: copy B ended while A runs, the screen is $(screen_size)"
    end_copy A "$2" "$a" "$a_children"
  fi
  wait_until 20 "every process of the program to end ($1)" no_program_process
  screen_is 1024x768 || e2e_fail "$1: both copies are gone and the screen is $(screen_size)"
  echo "$1: the screen is $(screen_size) once both are gone"
}

order "A SIGTERM, then B SIGKILL" TERM KILL A
order "A SIGTERM, then B SIGSEGV" TERM SEGV A
order "B SIGKILL while A runs, then A SIGTERM" TERM KILL B
echo "e2e_two_copies: passed"
