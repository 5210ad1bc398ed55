#!/usr/bin/env bash
# End-to-end: the built program in an X server of its own with a window manager, on the demo game
# (or the game folder given) with a data folder of its own, played as a person would with xdotool:
# a second start while it runs leaves at once; clicks through the logo and the title's new game
# into the story; the screen shows a picture; "終了(&X)" from the menu answered "はい" ends it with
# exit code 0; the settings file and the system data file are there.
#   .ci/e2e.sh [BUILD_DIR [GAME_FOLDER]]
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build}
game=${2:-$build/bin}  # the program's own folder: the demo's archives are in ../data/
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

# Window-relative points of the picture: the client area lies below the menu bar.
eval "$(xdotool getwindowgeometry --shell "$window")"
menu_height=24
click() {  # client x, y
  xdotool mousemove --window "$window" "$1" $(($2 + menu_height)) click 1
  sleep "${3:-0.7}"
}

# The logo: a click ends its fade in, its hold and its fade out.
sleep 1
for _ in 1 2 3; do click 400 300; done
# The title: "new game", the second button of the menu at (520, 190) of the demo's configuration.
sleep 1.5
click 644 258 2
# The story: the picture and the message window, not one colour all over.
colours=$("$pixels" $((X + 100)) $((Y + menu_height + 100)) $((X + 400)) $((Y + menu_height + 200)) \
  $((X + 700)) $((Y + menu_height + 120)) $((X + 400)) $((Y + menu_height + 520)) | sort -u)
[ "$(echo "$colours" | wc -l)" -ge 2 ] || fail "the screen shows one colour: $colours"
[ "$colours" != "000000" ] || fail "the screen is black"

# "終了(&X)" from the menu "システム", answered "はい".
xdotool mousemove --window "$window" 20 10 click 1
sleep 0.5
xdotool key x
sleep 1
xdotool key alt+y
for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game_pid" 2>/dev/null && fail "the program did not end after the close question"
wait "$game_pid" || fail "the program ended with code $?: $(cat "$work/stderr.txt")"

grep -q "^FullScreen=0" "$data/kovani.ini" || fail "no settings written"
[ -s "$data/save00.dat" ] || fail "no system data written"
echo "e2e: passed"
