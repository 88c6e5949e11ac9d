#!/usr/bin/env bash
# The six character buttons: the genie's button takes the genie's outline
# (its corners show the window behind it), the other five show their
# pictures' backgrounds; a click on a cut-out corner reaches no button, a
# click on each button stores its character as the one to load.
source "$(dirname "$0")/lib.sh"
program=${1:?program path}

e2e_start
# The character stands away from the row of buttons.
mkdir -p "$XDG_CONFIG_HOME/brainlark"
printf '[Merlin]\nTop=420\nLeft=640\n' > "$XDG_CONFIG_HOME/brainlark/Quenby.ini"
e2e_launch "$program"
wait_until 30 "the display to switch to 800x600" screen_is 800x600
wait_until 30 "the window to cover the 800x600 screen" program_window_is 800x600
sleep 1 # let the first paint settle before the screenshot
import -window root "$E2E_WORK/shot.png"
[ -n "${E2E_SHOT:-}" ] && cp "$E2E_WORK/shot.png" "$E2E_SHOT"

pixel_of() { convert "$E2E_WORK/shot.png" -crop "1x1+$1+$2" -depth 8 txt:- | sed -n 's/.*(\([0-9.]*\),\([0-9.]*\),\([0-9.]*\).*/\1,\2,\3/p' | head -1; }
expect_pixel() { # x y "r,g,b" what
  local got; got=$(pixel_of "$1" "$2")
  [ "$got" = "$3" ] || e2e_fail "$4: pixel ($1,$2) is $got, expected $3"
}
# The pictures are drawn at (5, 1) inside each button; look 2 pixels in.
genie_corner_x=23 genie_corner_y=67
got=$(pixel_of $genie_corner_x $genie_corner_y)
[ "$got" != "255,0,255" ] || e2e_fail "the genie's corner shows magenta: the button is not cut to its outline"
expect_pixel 95 67 "192,192,192" "E-Man on grey"
expect_pixel 183 67 "0,255,255" "Merlin on cyan"
expect_pixel 255 67 "0,0,0" "Santa on black"
expect_pixel 335 67 "255,192,203" "the second wizard on pink"
expect_pixel 423 67 "0,255,255" "the parrot on cyan"

stored_name() { grep -rhs '^Name=' "$XDG_CONFIG_HOME" | tail -1 | cut -d= -f2; }
name_is() { [ "$(stored_name)" = "$1" ]; }

# A click on the genie's cut-out corner reaches the window behind it.
xdotool mousemove 200 300 sleep 0.3 mousemove $genie_corner_x $genie_corner_y sleep 0.3 click 1
sleep 1.5
name_is "Genie.acs" && e2e_fail "a click on the genie's cut-out corner chose the genie"

# A click on each picture chooses its character.
for pair in "57 95 Genie.acs" "128 95 E-Man.acs" "212 95 merlin.acs" "300 95 Santa.acs" \
            "368 95 ozzar.acs" "452 95 peedy.acs"; do
  read -r x y file <<<"$pair"
  xdotool mousemove "$x" "$y" sleep 0.3 click 1
  wait_until 20 "the choice of $file" name_is "$file"
  xdotool mousemove 200 300 sleep 0.3
done

kill -TERM "$E2E_PROGRAM_PID"
wait_until 20 "the program to end" program_ended
echo "e2e_character_buttons: passed"
