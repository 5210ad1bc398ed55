#!/usr/bin/env bash
# End-to-end: the built program in an X server of its own with a window manager, on the demo game
# with a data folder of its own, played as a person would with xdotool: a second start while it runs
# leaves at once; clicks through the logo and the title's new game into the story, whose picture
# and message window show at a few points; "終了(&X)" from the menu answered "はい" ends it with exit
# code 0; the settings file and the system data file are there.
#   .ci/e2e.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build}
game=$build/bin  # the program's own folder: the demo's archives are in ../data/
program=$build/bin/kovani
pixels=$build/tests/screen_pixels
work=$(mktemp -d)
export XDG_DATA_HOME=$work/data SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM=xcb
data=$XDG_DATA_HOME/tovarin/kovani_trial

fail() {
  echo "e2e: $*" >&2
  exit 1
}

pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# An X server with a window manager.
for n in $(seq 90 140); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { display=:$n; break; }
done
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=$display
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1

"$program" -w "$game" 2>"$work/stderr.txt" &
game_pid=$!
pids+=("$game_pid")
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Vellbrook$' | head -n 1) ||
  fail "no window: $(cat "$work/stderr.txt")"

# A second start on the same data folder leaves at once, with 0.
timeout 10 "$program" -w "$game" 2>/dev/null || fail "a second start did not leave at once with 0"
kill -0 "$game_pid" 2>/dev/null || fail "the first program ended"

# Points of the picture, relative to the window: the client area lies below the menu bar.
eval "$(xdotool getwindowgeometry --shell "$window")"
menu_height=18
click() {  # client x, y
  xdotool mousemove --window "$window" "$1" $(($2 + menu_height)) click 1
}
# The colour on screen at client x, y as "R G B" in decimal.
colour() {
  local hex
  hex=$("$pixels" $((X + $1)) $((Y + menu_height + $2)) 2>/dev/null)
  echo $((16#${hex:0:2})) $((16#${hex:2:2})) $((16#${hex:4:2}))
}
# Waits up to $1 tenths of a second until the test "$2" on the colour at $3, $4 holds.
wait_for() {
  local tries=$1 test=$2 x=$3 y=$4 r g b
  for _ in $(seq "$tries"); do
    read -r r g b <<<"$(colour "$x" "$y")"
    eval "$test" && return 0
    sleep 0.1
  done
  return 1
}

# The logo: clicks end its fade in, its hold and its fade out, until the title's night sky shows
# at the top of the picture (dark, bluish, not black).
title_shown='[ $((r + g + b)) -gt 20 ] && [ $((r + g + b)) -lt 150 ] && [ "$b" -gt "$r" ]'
for _ in $(seq 20); do
  wait_for 7 "$title_shown" 400 40 && break
  click 400 300
done
wait_for 1 "$title_shown" 400 40 || fail "no title: $(colour 400 40)"
# "はじめから", the second button of the title menu at (520, 250) in the demo's configuration (a
# click while the buttons still fade in is lost). The story: its first picture, an evening sky,
# fades in at the top, and the message window (blue) comes up at the bottom.
story_shown='[ $((r + g + b)) -gt 300 ]'
for _ in $(seq 5); do
  click 644 318
  wait_for 30 "$story_shown" 400 40 && break
done
wait_for 100 "$story_shown" 400 40 || fail "the story's picture is not shown: $(colour 400 40)"
wait_for 100 '[ "$b" -gt $((r + 60)) ]' 400 520 || fail "no message window: $(colour 400 520)"

# "終了(&X)" from the menu "システム", answered "はい" (asked again when a key came too early).
for _ in 1 2 3; do
  xdotool mousemove --window "$window" 20 10 click 1
  sleep 0.5
  xdotool key x
  sleep 1
  xdotool key alt+y
  for _ in $(seq 50); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$game_pid" 2>/dev/null || break
done
kill -0 "$game_pid" 2>/dev/null && fail "the program did not end after the close question"
wait "$game_pid" || fail "the program ended with code $?: $(cat "$work/stderr.txt")"

grep -q "^FullScreen=0" "$data/kovani.ini" || fail "no settings written"
[ -s "$data/save00.dat" ] || fail "no system data written"
echo "e2e: passed"
