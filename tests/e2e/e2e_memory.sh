#!/usr/bin/env bash
# The memory game as a child plays it: open it with the launcher's memory
# button, turn cards until every pair is found (remembering the faces seen
# on the screen), hear the pair sound, and see New Game available at the end.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
program=${1:?program path}

e2e_start
start_recording
e2e_launch "$program"
wait_until 30 "the display to switch to 800x600" screen_is 800x600
wait_until 30 "the main window to take the keyboard" window_active '^Brainlark$'

shot() { import -window root "$E2E_WORK/shot.png"; }
# The launcher's memory button (the main window fills the screen).
xdotool mousemove 212 536 click 1
wait_until 30 "the memory game window" window_shown '^Memory Game$'
win=$(window_named '^Memory Game$')
window_geometry "$win"
wx=$win_x wy=$win_y
xdotool mousemove $((wx + 340)) $((wy + 30))

# The inner part of a card as a fingerprint: a face or the back looks the
# same wherever it lies.
card_print() {
  local x=$((wx + 18 + 88 * ($1 % 4))) y=$((wy + 58 + 88 * ($1 / 4)))
  convert "$E2E_WORK/shot.png" -crop "61x61+$x+$y" +repage -depth 8 rgb:- | md5sum | cut -c1-32
}
click_card() { xdotool mousemove $((wx + 48 + 88 * ($1 % 4))) $((wy + 88 + 88 * ($1 / 4))) click 1; }
# Waits until card $1 shows a face and prints its fingerprint.
wait_face() {
  local deadline=$((SECONDS + 30)) p
  while [ $SECONDS -lt $deadline ]; do
    shot; p=$(card_print "$1")
    [ "$p" != "$back" ] && { echo "$p"; return 0; }
  done
  e2e_fail "card $1 never showed its face"
}
shows_back() { shot; [ "$(card_print "$1")" = "$back" ]; }
# Share of dark pixels in New Game's caption: grey when disabled.
new_game_ink() {
  convert "$E2E_WORK/shot.png" -crop "85x17+$((wx + 74))+$((wy + 416))" +repage -colorspace Gray \
    -threshold 35% -negate -format '%[fx:mean]' info:
}

# At the start the sixteen cards show one back, which is a picture (not a
# flat colour, as an unpainted window would be).
all_face_down() {
  shot
  back=$(card_print 0)
  for i in $(seq 1 15); do [ "$(card_print "$i")" = "$back" ] || return 1; done
  [ "$(convert "$E2E_WORK/shot.png" -crop "61x61+$((wx + 18))+$((wy + 58))" -format %k info:)" -gt 1 ]
}
wait_until 30 "every card face down at the start" all_face_down
ink_at_start=$(new_game_ink)

declare -A face found
found_count=0 turns=0
first_unknown() {
  for i in $(seq 0 15); do
    [ -z "${found[$i]:-}" ] && [ -z "${face[$i]:-}" ] && [ "$i" != "${1:-}" ] && { echo "$i"; return 0; }
  done
  return 0
}
while [ $found_count -lt 16 ]; do
  turns=$((turns + 1)); [ $turns -le 40 ] || e2e_fail "the game does not end"
  first=$(first_unknown)
  if [ -z "$first" ]; then
    for i in $(seq 0 15); do [ -z "${found[$i]:-}" ] && { first=$i; break; }; done
  fi
  click_card "$first"
  face[$first]=$(wait_face "$first")
  second=""
  for i in $(seq 0 15); do
    if [ "$i" != "$first" ] && [ -z "${found[$i]:-}" ] && [ "${face[$i]:-}" = "${face[$first]}" ]; then
      second=$i; break
    fi
  done
  [ -n "$second" ] || second=$(first_unknown "$first")
  last_pair=$(recording_position) # the last pair's sound is heard after this
  click_card "$second"
  p=$(wait_face "$second")
  if [ "$p" = "${face[$first]}" ]; then
    found[$first]=1 found[$second]=1
    found_count=$((found_count + 2))
    if [ $found_count -eq 8 ] && [ -n "${E2E_SHOT:-}" ]; then cp "$E2E_WORK/shot.png" "$E2E_SHOT"; fi
  else
    face[$second]=$p
    wait_until 30 "card $first to turn back" shows_back "$first"
    wait_until 30 "card $second to turn back" shows_back "$second"
  fi
done

new_game_available() { shot; awk -v a="$(new_game_ink)" -v b="$ink_at_start" 'BEGIN { exit !(a > b + 0.02) }'; }
wait_until 30 "New Game to become available" new_game_available
wait_until 10 "the last pair's sound" sound_above "$last_pair" 0.05
echo "e2e_memory: passed in $turns turns (pair sound peak $(sound_peak "$last_pair"))"
