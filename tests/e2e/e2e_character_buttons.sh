#!/usr/bin/env bash
# The six character buttons: the genie's button takes the genie's outline
# (its corners show the window behind it), the other five show their
# pictures' backgrounds; a click on a cut-out corner reaches no button; a
# click on each button puts its character on the screen in place of the one
# before, the newcomer greets, and the next start brings back the last one.
source "$(dirname "$0")/lib.sh"
program=${1:?program path}

e2e_start
# The character stands away from the row of buttons.
mkdir -p "$XDG_CONFIG_HOME/brainlark"
printf '[Merlin]\nTop=420\nLeft=640\n' > "$XDG_CONFIG_HOME/brainlark/Quenby.ini"
start_recording
e2e_launch "$program"
wait_until 30 "the display to switch to 800x600" screen_is 800x600
wait_until 30 "the window to cover the 800x600 screen" program_window_is 800x600
# The last button drawn (the parrot's) shows its background.
parrot_drawn() { import -window root "$E2E_WORK/shot.png"; [ "$(image_pixel "$E2E_WORK/shot.png" 423 67)" = "0,255,255" ]; }
wait_until 30 "the character buttons to be drawn" parrot_drawn
[ -n "${E2E_SHOT:-}" ] && cp "$E2E_WORK/shot.png" "$E2E_SHOT"

expect_pixel() { # x y "r,g,b" what
  local got; got=$(image_pixel "$E2E_WORK/shot.png" "$1" "$2")
  [ "$got" = "$3" ] || e2e_fail "$4: pixel ($1,$2) is $got, expected $3"
}
# The pictures are drawn at (5, 1) inside each button; look 2 pixels in.
genie_corner_x=23 genie_corner_y=67
got=$(image_pixel "$E2E_WORK/shot.png" $genie_corner_x $genie_corner_y)
[ "$got" != "255,0,255" ] || e2e_fail "the genie's corner shows magenta: the button is not cut to its outline"
expect_pixel 95 67 "192,192,192" "E-Man on grey"
expect_pixel 183 67 "0,255,255" "Merlin on cyan"
expect_pixel 255 67 "0,0,0" "Santa on black"
expect_pixel 335 67 "255,192,203" "the second wizard on pink"
expect_pixel 423 67 "0,255,255" "the parrot on cyan"

stored_name() { grep -rhs '^Name=' "$XDG_CONFIG_HOME" | tail -1 | cut -d= -f2; }
name_is() { [ "$(stored_name)" = "$1" ]; }
# A character's window carries the character's name as its title.
on_screen() { window_shown "^$1\$"; }
gone() { window_gone "^$1\$"; }
# Waits for NAME's window and for its greeting, heard after byte FROM.
expect_greeting() { # name from
  wait_until 20 "$1 on the screen" on_screen "$1"
  wait_until 20 "$1's greeting" sound_above "$2" 0.1
}
# The next greeting is measured only once the last one is over.
let_quiet() { wait_until 30 "the greeting to end" quiet_for 1 0.01; }

# Merlin comes first, as nothing has been chosen yet.
expect_greeting Merlin 0
let_quiet

# A click on the genie's cut-out corner reaches the window behind it. The
# pauses let the pointer's arrival reach the program before the button goes
# down, as with a hand; nothing shows when the click is rightly missed, so
# the check can only give a wrong choice its time to appear.
xdotool mousemove 200 300 sleep 0.3 mousemove $genie_corner_x $genie_corner_y sleep 0.3 click 1
sleep 1.5
name_is "Genie.acs" && e2e_fail "a click on the genie's cut-out corner chose the genie"
on_screen Genie && e2e_fail "a click on the genie's cut-out corner brought the genie"

# A click on each picture puts its character on the screen, which greets.
# The pointer rests a moment before the click and after leaving, as a hand
# does: entering and leaving a button have no sign on the screen to wait for.
previous=Merlin
for entry in "57 95 Genie.acs Genie" "128 95 E-Man.acs E-Man" "212 95 merlin.acs Merlin" \
             "300 95 Santa.acs Santa" "368 95 ozzar.acs Ozzar" "452 95 peedy.acs Peedy"; do
  read -r x y file name <<<"$entry"
  let_quiet
  from=$(recording_position)
  xdotool mousemove "$x" "$y" sleep 0.3 click 1
  wait_until 20 "the choice of $file" name_is "$file"
  expect_greeting "$name" "$from"
  wait_until 10 "$previous to leave" gone "$previous"
  xdotool mousemove 200 300 sleep 0.3
  previous=$name
done
[ -n "${E2E_SHOT_CHOSEN:-}" ] && import -window root "$E2E_SHOT_CHOSEN"

end_program

# The next start brings back the last choice, which greets.
let_quiet
from=$(recording_position)
e2e_launch "$program"
expect_greeting Peedy "$from"
on_screen Merlin && e2e_fail "Merlin came back after the restart instead of Peedy"
[ "$(stored_name)" = "peedy.acs" ] || e2e_fail "the restart changed the stored choice to $(stored_name)"

end_program
echo "e2e_character_buttons: passed"
