#!/usr/bin/env bash
# On a Wayland desktop with two monitors, a 1280x1024 primary beside a
# 1920x1080 one, the program fills the primary monitor only: its scale comes
# from that monitor's height and width, not from the whole screen's, the
# main window is that monitor (also when the primary is the one on the
# right), the character with fresh settings stands at the layout's corner on
# it, the whole layout shows there between its bands, the other monitor
# keeps the desktop, Exit clicked at its place for that fit ends the program
# with code 0, and the monitors are as they were before the start.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
program=${1:?program path}

primary=1280x1024 other=1920x1080
pw=${primary%x*} ph=${primary#*x}
# The layout fills the primary's width (it is narrower than 4:3): bands of
# (1024 - 600 * 1.6) / 2 rows above and below.
scale=1.6 band_y=32

# calc EXPR: an integer from an awk expression.
calc() { awk "BEGIN { printf \"%d\", ($1) + 0.5 }"; }
# near A B TOLERANCE
near() { [ $(( $1 > $2 ? $1 - $2 : $2 - $1 )) -le "$3" ]; }
# Brightest value (0..1) in a part of an image: FILE WxH+X+Y.
brightest() { convert "$1" -crop "$2" +repage -format '%[fx:maxima]' info:; }
# Share of pixels in a part of an image that are not plain dark.
lit_share() { convert "$1" -crop "$2" +repage -colorspace gray -threshold 8% -format '%[fx:mean]' info:; }
monitor_lines() { xrandr | grep ' connected'; }

# The pieces of the layout that a fit from the whole screen cut off, each in
# layout pixels (X Y W H): Hard, Next, the right end of the description
# panel and the row of dots, all inside the layout's bottom-right part.
layout_shows() { # SHOT X0: the primary monitor's left edge in the shot
  local x0=$2
  # The bands above and below the layout are plain dark; the layout's last
  # rows and columns are not.
  for part in "${pw}x$((band_y - 2))+$x0+0" "${pw}x$((band_y - 2))+$x0+$((ph - band_y + 2))"; do
    awk -v m="$(brightest "$1" "$part")" 'BEGIN { exit !(m < 0.02) }' ||
      { shot_fault="the band at $part is not plain dark"; return 1; }
  done
  for part in "$(calc "100 * $scale")x8+$((x0 + pw - $(calc "100 * $scale")))+$((band_y + 1))" \
              "$(calc "100 * $scale")x8+$((x0 + pw - $(calc "100 * $scale")))+$((ph - band_y - 9))" \
              "12x$(calc "600 * $scale")+$((x0 + pw - 12))+$band_y"; do
    awk -v s="$(lit_share "$1" "$part")" 'BEGIN { exit !(s > 0.9) }' ||
      { shot_fault="the layout's edge at $part is dark (share lit $(lit_share "$1" "$part"))"; return 1; }
  done
}
# The other monitor still shows the desktop, with no window of the program.
other_monitor_free() { # X0 W H of the other monitor on the screen
  local w
  for w in $(xdotool search --onlyvisible --pid "$E2E_PROGRAM_PID" 2>/dev/null); do
    window_geometry "$w"
    [ $((win_x + win_w)) -le "$1" ] || [ "$win_x" -ge $(($1 + $2)) ] ||
      { shot_fault="window $w at $win_x,$win_y ${win_w}x$win_h reaches the other monitor"; return 1; }
  done
}

run_with() { # the primary monitor on the left or on the right
  local side=$1 x0=0 ox=$pw before main shot code
  e2e_start_wayland "$primary,$other"
  if [ "$side" = left ]; then
    wayland_monitors "$primary" "$other" left
  else
    wayland_monitors "$other" "$primary" right
    x0=${other%x*} ox=0
  fi
  before=$(monitor_lines)
  echo "$side: before the start:"; echo "$before"
  start_recording
  e2e_launch "$program"
  wait_until 60 "the main window" main_window "$primary"
  main=$(main_window "$primary")
  wait_until 60 "the character" window_shown '^Merlin$'
  wait_until 60 "the character's greeting" sound_above 0 0.05
  wait_until 60 "the greeting to end" quiet_for 1 0.01
  echo "$side: while the program runs:"; monitor_lines
  [ "$(monitor_lines)" = "$before" ] || e2e_fail "$side: the monitors changed while the program runs: $(monitor_lines)"

  window_geometry "$main"
  [ "$win_x,$win_y,${win_w}x$win_h" = "$x0,0,$primary" ] ||
    e2e_fail "$side: the main window is at $win_x,$win_y ${win_w}x$win_h, not the primary monitor $primary+$x0+0"
  window_geometry "$(window_named '^Merlin$')"
  echo "$side: character at $win_x,$win_y (the layout's corner: $x0,$band_y)"
  near "$win_x" "$x0" 2 && near "$win_y" "$band_y" 2 ||
    e2e_fail "$side: the character is at $win_x,$win_y, not at the layout's corner $x0,$band_y"
  other_monitor_free "$ox" "${other%x*}" || e2e_fail "$side: $shot_fault"

  # The compositor draws the pointer into its output: on the other monitor.
  outer xdotool mousemove --window "$OUTPUT_WINDOW" $((ox + 100)) 500
  shot="$E2E_WORK/screen.png"
  try_for 20 eval 'outer_shot "$shot" && layout_shows "$shot" "$x0"' || e2e_fail "$side: $shot_fault"
  [ -n "${E2E_SHOTS:-}" ] && cp "$shot" "$E2E_SHOTS/wayland-two-monitors-$side.png"

  # Exit: (536, 520) and 105 x 33 in the layout.
  outer xdotool mousemove --window "$OUTPUT_WINDOW" "$(calc "$x0 + 588 * $scale")" "$(calc "$band_y + 536 * $scale")" \
    sleep 0.3 click 1
  wait_until 60 "the program to end" program_ended
  set +e; wait "$E2E_PROGRAM_PID"; code=$?; set -e
  [ "$code" -eq 0 ] || e2e_fail "$side: the program ended with code $code"
  echo "$side: after the end:"; monitor_lines
  [ "$(monitor_lines)" = "$before" ] || e2e_fail "$side: the monitors are $(monitor_lines) after the run"
  echo "$side: passed"
}

( run_with left )
( run_with right )
echo "e2e_wayland_two_monitors: passed"
