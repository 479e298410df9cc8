#!/usr/bin/env bash
# The main window, the settings window and the solution window come up at their first showings with
# their frames, title bars included, centred on the screen.
source "$(dirname "$0")/lib.sh"
open_main_window
frame_centred "$MAIN_WINDOW" || fail "the main window's frame is not centred"
setup=$(open_settings_window)
sleep 0.5
frame_centred "$setup" || fail "the settings window's frame is not centred"
keys alt+F4
sleep 0.5
xdotool windowactivate --sync "$MAIN_WINDOW" 2>/dev/null || true
keys alt+t
sleep 0.3
keys s
board=$(window_named "Solution :") || fail "the solution window did not appear"
sleep 0.5
frame_centred "$board" || fail "the solution window's frame is not centred"
screenshot centred
echo "three frames centred"
