#!/usr/bin/env bash
# The talking reader opened from the launcher: a typed sentence is read aloud
# (the recording is not silent) while the character holds its reading book;
# a text file opened through the Open dialog fills the text box. With nothing
# selected or copied, a middle click, Ctrl+V and Shift+Insert into the box
# change nothing; minimised, the reader stays down until the main window is
# clicked, then comes back and takes typing. A 3,000-word
# text is first heard hardly later after its click than a 5-word one, and
# Exit during its reading ends the program within 3 s.
source "$(dirname "$0")/lib.sh"
program=${1:?program path}
[ -d "$(dirname "$program")/Characters" ] || e2e_fail "no Characters folder beside the program: the reader needs the character"

# The last second of what was played.
quiet() { quiet_for 1 0.01; }
loud() { loud_for 1 0.05; }

# Pixels of the reading book's red cover in the character's window.
book_pixels() {
  import -window "$character" "$E2E_WORK/character.png" 2>/dev/null
  convert "$E2E_WORK/character.png" -alpha off -fuzz 6% -fill white -opaque '#c0392b' -fill black +opaque white \
    -format '%[fx:round(mean*w*h)]' info:
}
book_shown() { [ "$(book_pixels)" -gt $((rest_pixels + 300)) ]; }
book_put_away() { [ "$(book_pixels)" -le $((rest_pixels + 100)) ]; }

# Dark pixels inside the text box of the reader.
text_pixels() {
  import -window "$reader" "$E2E_WORK/reader.png" 2>/dev/null
  convert "$E2E_WORK/reader.png" -crop 220x200+34+90 +repage -colorspace Gray -threshold 50% \
    -format '%[fx:round((1-mean)*w*h)]' info:
}

text_grown() { [ "$(text_pixels)" -gt $((typed_pixels + 3000)) ]; }
# Dark pixels anywhere inside the reader's text box.
box_pixels() {
  import -window "$reader" "$E2E_WORK/box.png" 2>/dev/null
  convert "$E2E_WORK/box.png" -crop 224x265+36+77 +repage -colorspace Gray -threshold 50% \
    -format '%[fx:round((1-mean)*w*h)]' info:
}
box_above() { [ "$(box_pixels)" -gt "$1" ]; }
box_at_most() { [ "$(box_pixels)" -le "$1" ]; }

e2e_start
start_recording
e2e_launch "$program"
wait_until 30 "the main window" program_window
wait_until 60 "the character" window_shown '^Merlin$'
character=$(window_named '^Merlin$')
wait_until 60 "the greeting" sound_above 0 0.1
wait_until 60 "the greeting to end" quiet

xdotool mousemove 72 536 click 1
wait_until 30 "the reader window" window_shown '^Talk It$'
reader=$(window_named '^Talk It$')
wait_until 10 "the reader to take the keyboard" window_active '^Talk It$'

# Nothing selected, nothing copied: the pastes leave the box empty. A key
# typed after them shows they have been handled.
empty_pixels=$(box_pixels)
xdotool mousemove --window "$reader" 120 150 click 2
xdotool key ctrl+v shift+Insert
xdotool type xxxx
pastes_handled() { program_ended || box_above $((empty_pixels + 20)); }
wait_until 10 "the xxxx typed after the pastes" pastes_handled
program_running || e2e_fail "the program ended on a paste of nothing"
xdotool key BackSpace BackSpace BackSpace BackSpace
wait_until 10 "the box empty again after the pastes" box_at_most "$empty_pixels"

# Minimised, the reader stays down; a click on the main window brings it
# back.
xdotool windowminimize "$reader"
wait_until 10 "the reader to be minimised" window_gone '^Talk It$'
! try_for 1 window_shown '^Talk It$' || e2e_fail "the minimised reader came back by itself"
xdotool mousemove 300 470 click 1
wait_until 10 "the reader back after a click on the main window" window_shown '^Talk It$'
wait_until 10 "the reader back with the keyboard" window_active '^Talk It$'
xdotool type --delay 30 "The little cat sat on the warm mat and looked at the moon."
wait_until 10 "the typed sentence in the box" box_above $((empty_pixels + 500))
wait_until 30 "the character at rest" quiet
rest_pixels=$(book_pixels)
typed_pixels=$(text_pixels)
import -window root "$E2E_WORK/typed.png"

xdotool key alt+s
wait_until 20 "the reading book" book_shown
wait_until 30 "the reading to be heard" loud
book_shown || e2e_fail "the book was put away while the text was still read"
import -window root "$E2E_WORK/reading.png"
wait_until 60 "the reading to end" book_put_away
wait_until 60 "silence after the reading" quiet

# File > Open: a long text replaces the sentence.
story="$E2E_WORK/story.txt"
for i in $(seq 20); do printf 'Once upon a time ████████████████\r\n'; done > "$story"
xdotool key alt+f o
wait_until 30 "the Open dialog to take the keyboard" window_active '^Open File$'
xdotool type --delay 10 "$story"
xdotool key Return
wait_until 30 "the Open dialog to close" window_gone '^Open File$'
wait_until 10 "the reader to take the keyboard back" window_active '^Talk It$'
wait_until 10 "the file's text in the box" text_grown
import -window root "$E2E_WORK/opened.png"
[ -n "${E2E_SHOT:-}" ] && cp "$E2E_WORK/reading.png" "$E2E_SHOT"

xdotool key alt+f x
wait_until 20 "the reader to close" window_gone '^Talk It$'
program_running || e2e_fail "the program ended with the reader"

# Milliseconds from the click on Speak (alt+s) to the first sound.
speak_heard_ms() {
  wait_until 60 "silence before Speak" quiet_for 1 0.01
  local from; from=$(recording_position)
  xdotool key alt+s
  wait_until 30 "the reading to be heard" sound_above "$from" 0.05
  first_sound_ms "$from" 0.05
}
open_text() {
  xdotool key alt+f o
  wait_until 30 "the Open dialog to take the keyboard" window_active '^Open File$'
  xdotool type --delay 10 "$1"
  xdotool key Return
  wait_until 30 "the Open dialog to close" window_gone '^Open File$'
  wait_until 10 "the reader to take the keyboard back" window_active '^Talk It$'
}
short="$E2E_WORK/short.txt"; long="$E2E_WORK/long.txt"
printf 'The cat sat down here.' > "$short"
for i in $(seq 300); do printf 'the little cat sat on a warm mat and looked '; done > "$long"
[ "$(wc -w < "$long")" -eq 3000 ] || e2e_fail "the long text is not 3000 words"

xdotool mousemove 72 536 click 1
wait_until 30 "the reader window" window_shown '^Talk It$'
wait_until 10 "the reader to take the keyboard" window_active '^Talk It$'
open_text "$short"
short_ms=$(speak_heard_ms)
open_text "$long"
long_ms=$(speak_heard_ms)
echo "first heard after the click: 5 words ${short_ms} ms, 3000 words ${long_ms} ms"
[ $((long_ms - short_ms)) -le 400 ] || e2e_fail "the long text was first heard $((long_ms - short_ms)) ms later than the short one"

# Exit on the main window while the long text is still being read.
xdotool key alt+f x
wait_until 20 "the reader to close" window_gone '^Talk It$'
wait_until 10 "the long text still being read" loud
started=$(date +%s%N)
xdotool mousemove 588 536 click 1
wait_until 30 "the program to end" program_ended
took=$(( ($(date +%s%N) - started) / 1000000 ))
echo "Exit during the long reading: the program ended after ${took} ms"
[ "$took" -le 3000 ] || e2e_fail "the program took ${took} ms to end after Exit"
echo "e2e_talkit: passed"
