#!/usr/bin/env bash
# "&New settings..." from the keyboard, the difficulty slider moved with the arrow keys, the window
# closed, Play: the tip line shows, which the first-run settings do not.
source "$(dirname "$0")/lib.sh"
open_main_window

# The tip label's strip of the main window: 14,90, 237 x 17 form pixels at 5/4, below the menu bar.
tip_colours() {
  local geometry height
  geometry=$(xwininfo -id "$MAIN_WINDOW" | awk '/Height:/ {print $2}')
  height=$((geometry - 220))
  import -window "$MAIN_WINDOW" -crop "296x21+17+$((height + 112))" +repage "$WORK/tip.png"
  convert "$WORK/tip.png" -format %k info:
}

tip_empty() { [ "$(tip_colours)" = 1 ]; }
# The window may still be drawing its first frame on a busy machine.
wait_for 10 tip_empty || fail "the tip strip is not empty before any Play"
setup=$(open_settings_window)
sleep 0.5
screenshot settings-opened
read -r x y < <(window_origin "$setup")
# The difficulty slider's thumb at position 1: the slider lies at 12,20 in form pixels.
xdotool mousemove $((x + 22)) $((y + 33)) click 1
sleep 0.3
keys Right Right
sleep 0.3
screenshot settings-preset
keys alt+F4
setup_closed() { ! xdotool search --onlyvisible --name "^Setup :\$" >/dev/null; }
wait_for 10 setup_closed || fail "the settings window stayed open"
kill -0 "$GAME_PID" || fail "the game ended"
xdotool windowactivate --sync "$MAIN_WINDOW" 2>/dev/null || true
keys Return
tip_shown() { [ "$(tip_colours)" -gt 2 ]; }
wait_for 20 tip_shown || fail "no tip line after the preset"
screenshot settings-play
echo "tip line shown"
