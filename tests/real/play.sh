#!/usr/bin/env bash
# The game starts, its main window appears, Enter plays: the main window's screenshot shows the target
# and, with the first-run settings, five numbered boxes where Play puts them; the third Play (each
# earlier one ended with Abort) has brought the boxes into the slots, the hidden sixth box's slot empty.
source "$(dirname "$0")/lib.sh"
open_main_window

# Regions of the main window at 5/4 of the form's pixels, below the menu bar; the boxes' x positions are
# plain pixels. A box is 30 x 32 from y 70.
top=$(($(xwininfo -id "$MAIN_WINDOW" | awk '/Height:/ {print $2}') - 220))
shot() { import -window "$MAIN_WINDOW" "$ARTIFACTS/$1.png"; }
# The number of colours in the region "$2" (WxH+X+Y, client-area y) of the screenshot $1.
colours() {
  local w h x y
  IFS='x+' read -r w h x y <<<"$2"
  convert "$ARTIFACTS/$1.png" -crop "${w}x$h+$x+$((y + top))" +repage -format %k info:
}
# Whether the region is all white.
white() {
  local w h x y
  IFS='x+' read -r w h x y <<<"$2"
  [ "$(convert "$ARTIFACTS/$1.png" -crop "${w}x$h+$x+$((y + top))" +repage -format '%[fx:minima]' info:)" = 1 ]
}
target=290x22+23+31

# Shown boxes at the given x positions (white, with a number), and no box at the last one.
expect_boxes() {
  local image=$1 hidden=${*: -1} x
  for x in "${@:2:$#-2}"; do
    white "$image" "30x3+$x+70" || fail "$image: no box at x $x"
    [ "$(colours "$image" "30x32+$x+70")" -gt 2 ] || fail "$image: the box at x $x shows no number"
  done
  ! white "$image" "30x3+$hidden+70" || fail "$image: a box at x $hidden, which is hidden"
}

shot play-before
[ "$(colours play-before "$target")" = 1 ] || fail "the target label is not empty before Play"
target_shown() {
  shot "$1"
  [ "$(colours "$1" "$target")" -gt 2 ]
}

keys Return
wait_for 10 target_shown play || fail "no target after Play"
# Edit1 to Edit5 after the first Play, from their places at creation moved by 25; Edit6 hidden.
expect_boxes play 165 85 205 45 125 245
echo "first Play: target and five boxes shown"

for _ in 2 3; do
  keys ctrl+alt+a
  sleep 0.5
  keys Return
  sleep 0.5
done
wait_for 10 target_shown play-3 || fail "no target after the third Play"
# The slots: Edit3 75, Edit1 125, Edit5 175, Edit4 225, Edit2 275; Edit6 hidden in slot 25.
expect_boxes play-3 75 125 175 225 275 25
kill -0 "$GAME_PID" || fail "the game ended"
echo "third Play: the boxes in the slots; screenshots in $ARTIFACTS"
