#!/usr/bin/env bash
# The picture quiz as a child uses it: each category opens its own pictures,
# Next and Previous page through them ("Beg" before the first), a level
# shows the answer box in place of the description, a right answer (typed in
# lower case with spaces around it) is congratulated and a wrong one is
# answered, both heard; the training view brings the description back, drawn
# justified.
#   e2e_quiz.sh PATH/TO/brainlark   (E2E_SHOTS=DIR keeps the screenshots)
source "$(dirname "$0")/lib.sh"
program=${1:?program path}
db="$(dirname "$program")/Data/ImageData.db"

e2e_start
work=$E2E_WORK
# The character stands over the bottom-left corner, away from the quiz.
mkdir -p "$XDG_CONFIG_HOME/brainlark"
printf '[Merlin]\nTop=440\nLeft=0\n' > "$XDG_CONFIG_HOME/brainlark/Quenby.ini"

shot() { # NAME: a screenshot, kept in $E2E_SHOTS when set
  import -window root "$work/$1.png"
  if [ -n "${E2E_SHOTS:-}" ]; then mkdir -p "$E2E_SHOTS"; cp "$work/$1.png" "$E2E_SHOTS/"; fi
}
# A fingerprint of the picture imgMain shows now.
picture() { import -window root -crop 344x300+200+144 -depth 8 rgb:- 2>/dev/null | md5sum | cut -c1-32; }
picture_is() { [ "$(picture)" = "$1" ]; }
picture_is_not() { local p; p=$(picture); [ "$p" != "$1" ] && [ "$p" != "${2:-}" ]; }
# The pointer rests a moment on a button before and after the click, as a hand does.
click() { xdotool mousemove "$1" "$2" sleep 0.2 click 1 sleep 0.1 mousemove 400 580; }
# A white pixel inside the answer box: the level view is shown.
answer_box_shown() { [ "$(screen_pixel 600 328)" = "255,255,255" ]; }
answer_box_hidden() { ! answer_box_shown; }
# The message box is a second visible window of the program.
program_windows() { xdotool search --onlyvisible --pid "$E2E_PROGRAM_PID" --name '^Brainlark$' 2>/dev/null | wc -l; }
message_box_shown() { [ "$(program_windows)" -gt "$windows_before" ]; }
message_box_gone() { [ "$(program_windows)" -eq "$windows_before" ]; }

# The description's text box in a screenshot: every line but the last ends
# at the same place (wait_until 2 pixels), as justified text does.
description_justified() { # SHOT
  local ends
  ends=$(convert "$1" -crop 225x201+552+200 +repage -colorspace gray -depth 8 txt:- | awk -F'[,: ()]+' '
    NR > 1 { x = $1; y = $2; g = $4; if (g < 100 && (!(y in right) || x > right[y])) right[y] = x }
    END {
      band = -1; last = -10
      for (y = 0; y < 201; y++) if (y in right) {
        if (y > last + 1) band++
        if (right[y] > end[band]) end[band] = right[y]
        last = y
      }
      for (b = 0; b <= band; b++) printf "%d ", end[b]
    }')
  echo "description lines end at x: $ends" >&2
  awk -v e="$ends" 'BEGIN {
    n = split(e, a, " "); if (n < 3) exit 1
    lo = hi = a[1]; for (i = 2; i < n; i++) { if (a[i] < lo) lo = a[i]; if (a[i] > hi) hi = a[i] }
    exit !(hi - lo <= 2) }'
}

start_recording
e2e_launch "$program"
started=$SECONDS
wait_until 30 "the display to switch to 800x600" screen_is 800x600
wait_until 30 "the window to cover the 800x600 screen" program_window_is 800x600
wait_until 30 "the character" window_shown '^Merlin$'
greeting=$(recording_position)
wait_until 30 "the greeting to be heard" sound_above "$greeting" 0.1
wait_until 30 "the greeting to end" quiet_for 1 0.01

# The program opens with the fruits: the first fruit, training view.
first_fruit=$(sqlite3 "$db" 'SELECT CName FROM Fruits LIMIT 1')
[ -n "$first_fruit" ] || e2e_fail "no fruit in $db"
# The first picture and its description, once drawn.
training_drawn() {
  shot training-start
  [ "$(convert "$work/training-start.png" -crop 344x300+200+144 -format %k info:)" -gt 1 ] &&
    description_justified "$work/training-start.png"
}
wait_until 10 "the description of the first fruit drawn justified" training_drawn
fruit1=$(picture)
answer_box_hidden || e2e_fail "the answer box shows in the training view"

# Each category shows its own pictures, and Next pages within it.
click 100 299 # Vegetables
wait_until 10 "the vegetables' picture" picture_is_not "$fruit1"
veg1=$(picture)
click 716 436 # Next
wait_until 10 "the second vegetable's picture" picture_is_not "$veg1" "$fruit1"
click 100 386 # Flowers
wait_until 10 "the flowers' picture" picture_is_not "$veg1" "$fruit1"
flower1=$(picture)
click 716 436
wait_until 10 "the second flower's picture" picture_is_not "$flower1" "$veg1"
click 100 211 # Fruits: from the first record again
wait_until 10 "the first fruit's picture" picture_is "$fruit1"

# Next and back; Previous at the first record says "Beg" and stays there.
click 716 436
wait_until 10 "the second fruit's picture" picture_is_not "$fruit1"
click 612 436 # Previous
wait_until 10 "the first fruit's picture after Previous" picture_is "$fruit1"
windows_before=$(program_windows)
click 612 436
wait_until 10 "the \"Beg\" message box" message_box_shown
xdotool key Return
wait_until 10 "the message box to close" message_box_gone
# Staying put shows nothing to wait for: give a wrong move a moment to show.
sleep 0.3
picture_is "$fruit1" || e2e_fail "the first fruit is no longer shown after \"Beg\""

# A level: the answer box instead of the description, with the focus.
click 600 92 # Easy
wait_until 10 "the answer box" answer_box_shown
description_hidden() {
  shot level-easy
  [ "$(image_pixel "$work/level-easy.png" 700 380)" != "$(image_pixel "$work/training-start.png" 700 380)" ]
}
wait_until 10 "the description panel to leave the level view" description_hidden

# Right answer: the character congratulates (an animation without sound)
# and then says "good job !", so the words come late after Enter.
right=$(recording_position)
xdotool type --delay 50 "  ${first_fruit,,} "
xdotool key Return
wait_until 15 "the congratulation to be heard" sound_above "$right" 0.1
right_ms=$(first_sound_ms "$right" 0.05)
echo "right answer: first heard ${right_ms} ms after Enter, peak $(sound_peak "$right")"
[ "$right_ms" -ge 800 ] || e2e_fail "the right answer was answered at once (${right_ms} ms), without the congratulation first"
wait_until 15 "the congratulation to end" quiet_for 1 0.01

# Wrong answer: the character says so at once.
click 600 92 # Easy again empties the box
wrong_answer=$(sqlite3 "$db" "SELECT CName FROM Fruits WHERE CName <> '$first_fruit' LIMIT 1")
wrong=$(recording_position)
xdotool type --delay 50 "${wrong_answer,,}"
xdotool key Return
wait_until 15 "the wrong answer's reply to be heard" sound_above "$wrong" 0.1
wrong_ms=$(first_sound_ms "$wrong" 0.05)
echo "wrong answer: first heard ${wrong_ms} ms after Enter, peak $(sound_peak "$wrong")"
# The right answer's words wait for the congratulation (0.94 s of moves);
# the wrong one's do not. Both wait as long for the speech to start, however
# fast the machine, so only the difference tells them apart.
[ $((right_ms - wrong_ms)) -ge 500 ] ||
  e2e_fail "the wrong answer (${wrong_ms} ms) was answered hardly sooner than the right one (${right_ms} ms)"
wait_until 15 "the reply to end" quiet_for 1 0.01

# Back to training: the description again, justified, the answer box gone.
click 528 92 # Training
wait_until 10 "the answer box to go" answer_box_hidden
description_back() { shot training-again; description_justified "$work/training-again.png"; }
wait_until 10 "the description drawn justified after the level view" description_back

end_program
echo "e2e_quiz: passed in $((SECONDS - started)) s"
