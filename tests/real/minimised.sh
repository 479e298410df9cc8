#!/usr/bin/env bash
# The solution window, minimised, comes back up when the countdown ends and when the player asks for the
# solution: restored, in front and active. Its hints ask for no minimise button.
source "$(dirname "$0")/lib.sh"
open_main_window

# A delay of 0 in the settings window's delay box (16,66 inside the delay group at 200,152; form pixels at
# 5/4): the solution comes up a second after Play.
setup=$(open_settings_window)
sleep 0.5
read -r x y < <(window_origin "$setup")
xdotool mousemove $((x + 290)) $((y + 285)) click 1
sleep 0.3
keys ctrl+a 0
sleep 0.3
keys alt+F4
sleep 0.5

xdotool windowactivate --sync "$MAIN_WINDOW" 2>/dev/null || true
keys Return
board=$(window_named "Solution :") || fail "the solution window did not come up at the countdown's end"
sleep 0.5
# _MOTIF_WM_HINTS: flags, functions, decorations; no minimise function (8), no minimise button (0x20).
read -r _ functions decorations _ < <(xprop -id "$board" _MOTIF_WM_HINTS | sed 's/.*= //; s/,/ /g')
[ $((functions & 8)) -eq 0 ] && [ $((decorations & 0x20)) -eq 0 ] || fail "the solution window asks for a minimise button"

iconic() { [ "$(window_state "$1")" = Iconic ]; }

minimise() {
  xdotool windowminimize --sync "$board"
  wait_for 10 iconic "$board" || fail "the window manager did not minimise the solution window"
  xdotool windowactivate --sync "$MAIN_WINDOW" 2>/dev/null || true
  sleep 0.3
}
brought_up() {
  [ "$(window_state "$board")" = Normal ] && [ "$(active_window)" = "$(hex_id "$board")" ] &&
    [ "$(top_window)" = "$(hex_id "$board")" ]
}

minimise
keys ctrl+alt+a Return
wait_for 10 brought_up || fail "the countdown's end left the solution window $(window_state "$board")"
sleep 0.5
screenshot minimised-countdown

minimise
keys alt+t
sleep 0.3
keys s
wait_for 10 brought_up || fail "the solution request left the solution window $(window_state "$board")"
sleep 0.5
screenshot minimised-request
echo "the solution window came back up twice"
