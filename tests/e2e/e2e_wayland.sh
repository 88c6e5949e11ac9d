#!/usr/bin/env bash
# On a Wayland desktop (mutter with XWayland) the display cannot switch to
# 800x600: the program scales all its windows so that the layout fills the
# screen's height, with the main window's layout centred between plain dark
# bands on a wide screen. At 1024x768 and at 1920x1080: nothing white where
# the layout used to end, the piano opens from its button at the scaled
# place and a key sounds, the character stands where it does on X11 and its
# place is stored in the same units, Alt+F4 ends the program with code 0,
# and the size X11 programs see never changes. Without any X display the
# program says that it needs one and ends with code 1.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
program=${1:?program path}

# The character's place in the settings (pixels of the 800x600 screen), and
# its drawing's size, as on X11.
char_left=560 char_top=300 char_w=200 char_h=264

# calc EXPR: an integer from an awk expression.
calc() { awk "BEGIN { printf \"%d\", ($1) + 0.5 }"; }
# near A B TOLERANCE
near() { [ $(( $1 > $2 ? $1 - $2 : $2 - $1 )) -le "$3" ]; }

# Share of pure white pixels in a part of an image: FILE WxH+X+Y.
white_share() {
  convert "$1" -crop "$2" +repage -fill black +opaque white -format '%[fx:mean]' info:
}
# Brightest value (0..1) in a part of an image.
brightest() { convert "$1" -crop "$2" +repage -format '%[fx:maxima]' info:; }
# Dark columns at the left and right end of row Y: prints "LEFT RIGHT".
band_widths() { # FILE WIDTH Y
  convert "$1" -crop "${2}x1+0+$3" +repage -depth 8 txt:- |
    awk -F'[,:() ]+' 'NR > 1 { dark = ($4 + $5 + $6 < 24); x = $1
        if (!dark && first == "") first = x
        if (!dark) last = x }
      END { print first, '"$2"' - 1 - last }'
}

# Takes a picture of the output and checks it: where the layout ended before
# it was scaled, no white band; on a wide screen, a plain dark band of even
# width on each side. Sets left, right and screen_fault.
screen_as_expected() {
  outer_shot "$shot"
  left=0 right=0
  for part in "24x${h}+$((w - 24))+0" "${w}x24+0+$((h - 24))"; do
    awk -v s="$(white_share "$shot" "$part")" 'BEGIN { exit !(s < 0.5) }' ||
      { screen_fault="white at $part (share $(white_share "$shot" "$part"))"; return 1; }
  done
  [ "$band" -gt 0 ] || return 0
  read -r left right < <(band_widths "$shot" "$w" $((h / 2)))
  near "$left" "$band" 2 && near "$right" "$band" 2 ||
    { screen_fault="bands $left and $right pixels wide, not $band"; return 1; }
  for part in "$((band - 2))x${h}+0+0" "$((band - 2))x${h}+$((w - band + 2))+0"; do
    awk -v m="$(brightest "$shot" "$part")" 'BEGIN { exit !(m < 0.02) }' ||
      { screen_fault="the band at $part is not plain dark"; return 1; }
  done
}

run_at() {
  size=$1 w=${1%x*} h=${1#*x}
  local scale before code
  e2e_start_wayland "$size"
  scale=$(awk -v w="$w" -v h="$h" 'BEGIN { s = h / 600; if (w / 800 < s) s = w / 800; print s }')
  band=$(calc "($w - 800 * $scale) / 2")
  before=$(screen_size)
  mkdir -p "$XDG_CONFIG_HOME/brainlark"
  printf '[Merlin]\nTop=%d\nLeft=%d\n' $char_top $char_left > "$XDG_CONFIG_HOME/brainlark/Quenby.ini"
  start_recording
  e2e_launch "$program"
  wait_until 60 "the main window" main_window "$size"
  main=$(main_window "$size")
  wait_until 60 "the character" window_shown '^Merlin$'
  wait_until 60 "the character's greeting" sound_above 0 0.05
  wait_until 60 "the greeting to end" quiet_for 1 0.01
  screen_is "$before" || e2e_fail "the screen is $(screen_size) while the program runs, was $before"

  # The compositor draws the pointer into its output: out of the bands,
  # and the output drawn again before the picture shows it.
  outer xdotool mousemove --window "$OUTPUT_WINDOW" $((w / 2)) $((h / 2))
  shot="$E2E_WORK/screen.png"
  try_for 20 screen_as_expected || e2e_fail "$size: $screen_fault"
  [ -n "${E2E_SHOTS:-}" ] && cp "$shot" "$E2E_SHOTS/wayland-$size.png"
  [ "$band" -eq 0 ] || echo "$size: bands of $left and $right pixels (expected about $band)"

  # The character: where the settings put it on the 800x600 screen, scaled.
  window_geometry "$(window_named '^Merlin$')"
  echo "$size: character at $win_x,$win_y, ${win_w}x$win_h (scale $scale)"
  near "$win_x" "$(calc "$band + $char_left * $scale")" 3 && near "$win_y" "$(calc "$char_top * $scale")" 3 &&
    near "$win_w" "$(calc "$char_w * $scale")" 3 && near "$win_h" "$(calc "$char_h * $scale")" 3 ||
    e2e_fail "$size: the character is at $win_x,$win_y ${win_w}x$win_h"

  # The launcher's piano button, (280, 520) and 111 x 34 in the layout.
  outer xdotool mousemove --window "$OUTPUT_WINDOW" "$(calc "$band + 335 * $scale")" "$(calc "537 * $scale")" \
    sleep 0.3 click 1
  wait_until 30 "the piano window" window_shown '^Musical Piano$'
  wait_until 15 "the piano window to be active" window_active '^Musical Piano$'
  wait_until 15 "silence with the piano open" quiet_for 1 0.01
  local from; from=$(recording_position)
  outer xdotool keydown z sleep 0.5 keyup z
  wait_until 15 "the piano's note" sound_above "$from" 0.05
  echo "$size: piano note, peak $(sound_peak "$from")"
  outer xdotool key alt+F4
  wait_until 15 "the piano to close" window_gone '^Musical Piano$'
  program_running || e2e_fail "the program ended with the piano"

  wait_until 15 "the main window to be active" window_is_active "$main"
  outer xdotool key alt+F4
  wait_until 30 "the program to end" program_ended
  set +e; wait "$E2E_PROGRAM_PID"; code=$?; set -e
  [ "$code" -eq 0 ] || e2e_fail "$size: the program ended with code $code"
  screen_is "$before" || e2e_fail "$size: the screen is $(screen_size) after the run, was $before"
  local settings="$XDG_CONFIG_HOME/brainlark/Quenby.ini"
  grep -qx "Top=$char_top" "$settings" && grep -qx "Left=$char_left" "$settings" ||
    e2e_fail "$size: the character's place is stored as $(tr '\n' ' ' < "$settings")"
  echo "$size: passed"
}

# Without any X display (only a Wayland one): one line saying so, code 1.
set +e
said=$(env -u DISPLAY -u QT_QPA_PLATFORM WAYLAND_DISPLAY=wayland-0 "$program" 2>&1)
code=$?
set -e
[ "$code" -eq 1 ] && [ "$(wc -l <<<"$said")" -eq 1 ] && grep -q "needs an X11 display" <<<"$said" ||
  e2e_fail "without an X display: code $code, said: $said"

( run_at 1024x768 )
( run_at 1920x1080 )
echo "e2e_wayland: passed"
