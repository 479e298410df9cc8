#!/usr/bin/env bash
# A disabled Play button writes its caption in grey, an enabled one in black.
source "$(dirname "$0")/lib.sh"
open_main_window

# How many pixels of colour $2 (#RRGGBB) picture $1 has.
colour_count() {
  convert "$1" -format %c histogram:info:- | awk -v c="$2" 'index($0, c) {n += $1} END {print n + 0}'
}

# The Play button's face: 97,116, 71 x 28 form pixels at 5/4, below the menu bar, inside its frame.
play_button() {
  local height
  height=$(xwininfo -id "$MAIN_WINDOW" | awk '/  Height:/ {print $2}')
  import -window "$MAIN_WINDOW" -crop "85x31+123+$((height - 220 + 147))" +repage "$WORK/$1.png"
  cp "$WORK/$1.png" "$ARTIFACTS/looks-$1.png"
}
play_button play-enabled
[ "$(colour_count "$WORK/play-enabled.png" '#000000')" -gt 20 ] || fail "no black caption on the enabled Play button"
[ "$(colour_count "$WORK/play-enabled.png" '#808080')" -eq 0 ] || fail "grey on the enabled Play button"
keys Return
sleep 1
play_button play-disabled
[ "$(colour_count "$WORK/play-disabled.png" '#000000')" -eq 0 ] || fail "black caption on the disabled Play button"
[ "$(colour_count "$WORK/play-disabled.png" '#808080')" -gt 20 ] || fail "no grey caption on the disabled Play button"
echo "disabled caption grey"
