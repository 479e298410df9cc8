#!/usr/bin/env bash
# A modal window keeps the main window's menus shut: with the settings window open over a running
# puzzle, a click on the main window, Alt+T then A, Alt+P then X abort nothing and end nothing, and the
# settings window stays in front.
source "$(dirname "$0")/lib.sh"
open_main_window

# The target label's strip (18,25, 233 x 18 form pixels at 5/4, below the menu bar): text while a
# puzzle is on the board.
target_shown() {
  local height menu
  height=$(xwininfo -id "$MAIN_WINDOW" | awk '/  Height:/ {print $2}')
  menu=$((height - 220))
  import -window "$MAIN_WINDOW" -crop "291x22+23+$((menu + 32))" +repage "$WORK/target.png"
  [ "$(convert "$WORK/target.png" -format %k info:)" -gt 2 ]
}

keys Return
wait_for 20 target_shown || fail "no puzzle after Play"
# The main window to the left, where the settings window leaves part of it uncovered.
xdotool windowmove "$MAIN_WINDOW" 0 40
sleep 0.5
setup=$(open_settings_window)
sleep 0.5
[ "$(xprop -id "$setup" WM_TRANSIENT_FOR | awk '{print $NF}')" = "$(hex_id "$MAIN_WINDOW")" ] ||
  fail "the settings window is not transient for the main window"

read -r x y < <(window_origin "$MAIN_WINDOW")
xdotool mousemove $((x + 60)) $((y + 150)) click 1
setup_on_top() { [ "$(top_window)" = "$(hex_id "$setup")" ] && [ "$(active_window)" = "$(hex_id "$setup")" ]; }
wait_for 10 setup_on_top || fail "a click on the main window brought it over the settings window"
screenshot modal-click
keys alt+t
sleep 0.3
keys a
sleep 0.3
keys alt+p
sleep 0.3
keys x
sleep 0.5
kill -0 "$GAME_PID" || fail "the game ended under the settings window"
target_shown || fail "the puzzle was aborted under the settings window"
xdotool search --onlyvisible --name "^Setup :\$" >/dev/null || fail "the settings window closed"
[ "$(top_window)" = "$(hex_id "$setup")" ] || fail "the settings window is no longer in front"
[ "$(active_window)" = "$(hex_id "$setup")" ] || fail "the settings window is no longer active"
screenshot modal-keys

# Closed, it gives the menus back, and it comes back where it stood.
xdotool windowmove "$setup" 420 100
sleep 0.5
place=$(window_origin "$setup")
keys alt+F4
sleep 0.5
xdotool windowactivate --sync "$MAIN_WINDOW" 2>/dev/null || true
keys ctrl+alt+a
sleep 0.5
target_shown && fail "Abort did nothing once the settings window was closed"
keys alt+o
sleep 0.3
keys n
window_named "Setup :" >/dev/null || fail "the settings window did not come back"
sleep 0.5
[ "$(window_origin "$setup")" = "$place" ] || fail "the settings window came back at $(window_origin "$setup"), not $place"
echo "the settings window stayed modal"
