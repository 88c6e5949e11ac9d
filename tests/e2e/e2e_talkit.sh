#!/usr/bin/env bash
# The talking reader opened from the launcher: a typed sentence is read aloud
# (the recording is not silent) while the character holds its reading book;
# a text file opened through the Open dialog fills the text box.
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
xdotool type --delay 30 "The little cat sat on the warm mat and looked at the moon."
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
wait_until 10 "the file's text in the box" text_grown
import -window root "$E2E_WORK/opened.png"
[ -n "${E2E_SHOT:-}" ] && cp "$E2E_WORK/reading.png" "$E2E_SHOT"

xdotool key alt+f x
wait_until 20 "the reader to close" window_gone '^Talk It$'
program_running || e2e_fail "the program ended with the reader"
echo "e2e_talkit: passed"
