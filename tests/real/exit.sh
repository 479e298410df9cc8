#!/usr/bin/env bash
# Ctrl+Alt+X ends the game at once with exit code 0, also while a countdown runs.
source "$(dirname "$0")/lib.sh"
open_main_window
keys Return
sleep 1.5
keys ctrl+alt+x
expect_game_ended Ctrl+Alt+X
